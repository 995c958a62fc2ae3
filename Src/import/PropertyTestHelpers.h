// The add-on's helpers over the host's property records.
#ifndef KU_IMPORT_PROPERTY_TEST_HELPERS_H
#define KU_IMPORT_PROPERTY_TEST_HELPERS_H

#include "ACAPinc.h"
#include "UniString.hpp"

namespace PropertyTestHelpers {

// A custom group named "Kavrel Uston Property Group " + the construction name (UTF-8), with a
// null guid for the host to fill in. Calls no host function.
API_PropertyGroup CreatePropertyGroup(const char* constructionName);

// A single-valued text definition of the given name (UTF-8) in the given group, with a null guid
// and no availability. Calls no host function.
API_PropertyDefinition CreateProperty(API_PropertyGroup group, const char* name);

// Code 0 returns. Any other code shows an "Assertion" alert and throws a GS::GSException whose
// message is what, followed by the code's name: nothing in the add-on catches it.
void DebugAssertNoError(GSErrCode errorCode, GS::UniString what, const char* sourceFile, UInt32 sourceLine,
                        const char* function);

} // namespace PropertyTestHelpers

#endif
