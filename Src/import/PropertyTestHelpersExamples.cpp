/*
 * Builders of example property records. Each definition starts from
 * CreateExamplePropertyDefinition, which sets a custom type, a null guid and a name made unique by
 * a fresh GUID. exampleDefinition then sets the collection and value types, and each public
 * builder adds a default that fits those types. Enumeration keys and names both come from newGuid,
 * so two calls never produce the same key or name.
 */
#include "PropertyTestHelpersExamples.h"

#include "Guid.hpp"

namespace {

GS::Guid newGuid() {
    GS::Guid guid;
    // The GUID is cleared first and then generated, so nothing left over in guid affects the
    // result.
    guid.Clear();
    guid.Generate();
    return guid;
}

// The common start of every example definition.
// The group is a copy, so the caller's record is never touched.
API_PropertyDefinition
CreateExamplePropertyDefinition(API_PropertyGroup group) { // NOLINT(performance-unnecessary-value-param)
    API_PropertyDefinition definition;
    definition.definitionType = API_PropertyCustomDefinitionType;
    definition.guid = APINULLGuid;
    definition.groupGuid = group.guid;
    definition.name =
        GS::UniString("Property_Test Add-On Definition - ") + PropertyTestHelpers::GenearteUniqueName();
    definition.description = GS::UniString("An example property definition.");
    definition.measureType = API_PropertyDefaultMeasureType;
    return definition;
}

API_PropertyDefinition exampleDefinition(const API_PropertyGroup& group,
                                         API_PropertyCollectionType collection, API_VariantType valueType) {
    API_PropertyDefinition definition = CreateExamplePropertyDefinition(group);
    definition.collectionType = collection;
    definition.valueType = valueType;
    definition.measureType = API_PropertyDefaultMeasureType;
    return definition;
}

API_SingleEnumerationVariant choice(const char* text, API_VariantType displayType) {
    API_SingleEnumerationVariant entry;
    entry.keyVariant.type = API_PropertyGuidValueType;
    // Each choice gets a fresh random key, so building the same texts twice gives choices that are
    // unequal under the key comparison.
    entry.keyVariant.guidValue = PropertyTestHelpers::RandomGuid();
    entry.displayVariant.type = displayType;
    entry.displayVariant.uniStringValue = GS::UniString(text);
    return entry;
}

} // namespace

namespace PropertyTestHelpers {

API_Guid RandomGuid() {
    return GSGuid2APIGuid(newGuid());
}

GS::UniString GenearteUniqueName() {
    return newGuid().ToUniString();
}

API_PropertyGroup CreateExamplePropertyGroup() {
    API_PropertyGroup group;
    group.groupType = API_PropertyCustomGroupType;
    group.guid = APINULLGuid;
    group.name = GS::UniString("Property_Test Add-On Group - ") + GenearteUniqueName();
    return group;
}

API_PropertyDefinition
CreateExampleBoolPropertyDefinition(API_PropertyGroup group) { // NOLINT(performance-unnecessary-value-param)
    API_PropertyDefinition definition =
        exampleDefinition(group, API_PropertySingleCollectionType, API_PropertyBooleanValueType);
    // The default's variant type is set to match valueType; only its value differs between the
    // bool and int builders.
    API_Variant& variant = definition.defaultValue.basicValue.singleVariant.variant;
    variant.type = API_PropertyBooleanValueType;
    variant.boolValue = false;
    return definition;
}

API_PropertyDefinition
CreateExampleIntPropertyDefinition(API_PropertyGroup group) { // NOLINT(performance-unnecessary-value-param)
    API_PropertyDefinition definition =
        exampleDefinition(group, API_PropertySingleCollectionType, API_PropertyIntegerValueType);
    API_Variant& variant = definition.defaultValue.basicValue.singleVariant.variant;
    variant.type = API_PropertyIntegerValueType;
    variant.intValue = 0;
    return definition;
}

API_PropertyDefinition CreateExampleStringListPropertyDefinition(
    API_PropertyGroup group) { // NOLINT(performance-unnecessary-value-param)
    // A list definition with no default items.
    return exampleDefinition(group, API_PropertyListCollectionType, API_PropertyStringValueType);
}

API_PropertyDefinition CreateExampleStringMultiEnumPropertyDefinition(
    API_PropertyGroup group) { // NOLINT(performance-unnecessary-value-param)
    API_PropertyDefinition definition = exampleDefinition(
        group, API_PropertyMultipleChoiceEnumerationCollectionType, API_PropertyStringValueType);
    for (const char* text : {"Apple", "Pear", "Watermelon"}) {
        // The display type comes from the definition's own valueType, so the choices stay
        // consistent with it.
        definition.possibleEnumValues.Push(choice(text, definition.valueType));
    }
    // The default is a copy of the first choice, "Apple", with the same key.
    definition.defaultValue.basicValue.multipleEnumVariant.variants.Push(definition.possibleEnumValues[0]);
    return definition;
}

API_PropertyDefinition CreateExampleExpressionPropertyDefinition(
    API_PropertyGroup group) { // NOLINT(performance-unnecessary-value-param)
    API_PropertyDefinition definition =
        exampleDefinition(group, API_PropertySingleCollectionType, API_PropertyStringValueType);
    API_PropertyDefaultValue& defaultValue = definition.defaultValue;
    defaultValue.basicValue.singleVariant.variant.type = API_PropertyStringValueType;
    // The basic value is emptied because, once hasExpression is true, the host computes the
    // default from the expressions instead.
    defaultValue.basicValue.singleVariant.variant.uniStringValue.Clear();
    defaultValue.hasExpression = true;
    defaultValue.propertyExpressions.Push(GS::UniString("1 + 1"));
    defaultValue.propertyExpressions.Push(GS::UniString("CONCAT ( \"a\", \"b\" )"));
    return definition;
}

} // namespace PropertyTestHelpers
