/*
 * Turns property variants and whole properties into readable text. ToString(API_Property) picks
 * the value to show through shownValue, then formats it by the definition's collection type. It
 * uses ToString(API_Variant) for each single value and bracketed for lists and multiple choices.
 */
#include "PropertyText.h"

#include "Guid.hpp"
#include "ValueToString.hpp"

namespace {

// Joins show(item) for each item with ", " inside brackets: an empty array gives "[]", one item x
// gives "[x]", and items a and b give "[a, b]".
template <typename Item, typename Show> GS::UniString bracketed(const GS::Array<Item>& items, Show show) {
    GS::UniString text("[");
    for (UIndex i = 0; i < items.GetSize(); ++i) {
        if (i > 0) {
            text += GS::UniString(", ");
        }
        text += show(items[i]);
    }
    text += GS::UniString("]");
    return text;
}

GS::UniString showVariant(const API_Variant& variant) {
    return PropertyTestHelpers::ToString(variant);
}

GS::UniString showChoice(const API_SingleEnumerationVariant& entry) {
    return PropertyTestHelpers::ToString(entry.displayVariant);
}

// A default property that the host has not evaluated keeps its value in the definition.
const API_PropertyValue& shownValue(const API_Property& property) {
    // Only this pair reads the definition; an evaluated default or a custom value comes from
    // property.value.
    if (property.isDefault && !property.isEvaluated) {
        return property.definition.defaultValue.basicValue;
    }
    return property.value;
}

} // namespace

namespace PropertyTestHelpers {

GS::UniString ToString(const API_Variant& variant) {
    switch (variant.type) {
    case API_PropertyUndefinedValueType:
        return GS::UniString("Undefined Value");
    case API_PropertyIntegerValueType:
        return GS::ValueToUniString(variant.intValue);
    case API_PropertyRealValueType:
        return GS::ValueToUniString(variant.doubleValue);
    case API_PropertyStringValueType:
        return variant.uniStringValue;
    case API_PropertyBooleanValueType:
        // The Boolean is cast to Int32 so that it prints as the integer 1 or 0.
        return GS::ValueToUniString(static_cast<Int32>(variant.boolValue ? 1 : 0));
    case API_PropertyGuidValueType:
        return APIGuid2GSGuid(variant.guidValue).ToUniString();
    default:
        return GS::UniString("Invalid Value");
    }
}

GS::UniString ToString(const API_Property& property) {
    GS::UniString text = property.definition.name + GS::UniString(": ");
    const API_PropertyValue& value = shownValue(property);
    switch (property.definition.collectionType) {
    case API_PropertySingleCollectionType:
        text += ToString(value.singleVariant.variant);
        break;
    case API_PropertyListCollectionType:
        text += bracketed(value.listVariant.variants, showVariant);
        break;
    case API_PropertySingleChoiceEnumerationCollectionType:
        text += ToString(value.singleEnumVariant.displayVariant);
        break;
    case API_PropertyMultipleChoiceEnumerationCollectionType:
        // Each choice shows its display variant, not its key.
        text += bracketed(value.multipleEnumVariant.variants, showChoice);
        break;
    default:
        // This also replaces the name already written, so the result reads "Invalid value (default
        // value)" or "Invalid value (custom value)".
        text = GS::UniString("Invalid value");
        break;
    }
    text += GS::UniString(property.isDefault ? " (default value)" : " (custom value)");
    return text;
}

} // namespace PropertyTestHelpers
