// An assertion that the user sees: a host alert, then an exception that nothing in the add-on
// catches.
#ifndef KU_IMPORT_PROPERTY_TEST_HELPERS_ASSERT_H
#define KU_IMPORT_PROPERTY_TEST_HELPERS_ASSERT_H

#include "ACAPinc.h"
#include "UniString.hpp"

namespace PropertyTestHelpers {

// A true condition returns. A false one shows the "Assertion" alert "<message> is false." with
// "At: <file>:<line>" below, then throws GS::GSException "<message> is false.".
void DebugAssert(bool condition, GS::UniString message, const char* sourceFile, UInt32 sourceLine,
                 const char* function);

} // namespace PropertyTestHelpers

#endif
