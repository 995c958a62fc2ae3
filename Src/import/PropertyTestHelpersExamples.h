// Example property records of the namespace PropertyTestHelpers, built in memory only: nothing
// here touches the project.
#ifndef KU_IMPORT_PROPERTY_TEST_HELPERS_EXAMPLES_H
#define KU_IMPORT_PROPERTY_TEST_HELPERS_EXAMPLES_H

#include "ACAPinc.h"
#include "UniString.hpp"

namespace PropertyTestHelpers {

// A new random guid on every call.
API_Guid RandomGuid();
// The text form of a new random guid.
GS::UniString GenearteUniqueName();

// A custom group "Property_Test Add-On Group - " + a unique name, null guid.
API_PropertyGroup CreateExamplePropertyGroup();

// Custom definitions in the given group (only its guid is used), each with a unique name, a null
// guid and no availability.
API_PropertyDefinition CreateExampleBoolPropertyDefinition(API_PropertyGroup group);
API_PropertyDefinition CreateExampleIntPropertyDefinition(API_PropertyGroup group);
API_PropertyDefinition CreateExampleStringListPropertyDefinition(API_PropertyGroup group);
// Choices "Apple", "Pear", "Watermelon", each keyed by a guid of its own; "Apple" is the default.
API_PropertyDefinition CreateExampleStringMultiEnumPropertyDefinition(API_PropertyGroup group);
// Text whose default is given by the expressions "1 + 1" and "CONCAT ( "a", "b" )".
API_PropertyDefinition CreateExampleExpressionPropertyDefinition(API_PropertyGroup group);

} // namespace PropertyTestHelpers

#endif
