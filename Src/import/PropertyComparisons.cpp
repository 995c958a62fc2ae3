/*
 * Builds equality bottom-up. Single variants are compared by type and value, and arrays of them
 * item by item. Property values and default values are compared through the variant their
 * collection type selects. Definitions and properties use all of these. Because array comparison
 * goes by position, two arrays that hold the same items in a different order are unequal.
 */
#include "PropertyComparisons.h"

namespace {

// Sizes are compared first, then pairs of items by position. For example, [a, b] against [b, a] is
// false. Only operator== is declared for the items, hence the negation.
template <typename T> bool sameItems(const GS::Array<T>& left, const GS::Array<T>& right) {
    if (left.GetSize() != right.GetSize()) {
        return false;
    }
    for (UIndex i = 0; i < left.GetSize(); ++i) {
        if (!(left[i] == right[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool operator==(const API_Variant& left, const API_Variant& right) {
    // A differing type ends the comparison before any value field is read.
    if (left.type != right.type) {
        return false;
    }
    switch (left.type) {
    case API_PropertyIntegerValueType:
        return left.intValue == right.intValue;
    case API_PropertyRealValueType:
        // Exact on purpose: a stored value either changed or it did not.
        return left.doubleValue == right.doubleValue;
    case API_PropertyStringValueType:
        return left.uniStringValue == right.uniStringValue;
    case API_PropertyBooleanValueType:
        return left.boolValue == right.boolValue;
    case API_PropertyGuidValueType:
        return left.guidValue == right.guidValue;
    // Any other type, undefined included, returns false even when both sides are the same object.
    default:
        return false;
    }
}

bool operator==(const API_SingleVariant& left, const API_SingleVariant& right) {
    return left.variant == right.variant;
}

bool operator==(const API_ListVariant& left, const API_ListVariant& right) {
    return sameItems(left.variants, right.variants);
}

bool operator==(const API_SingleEnumerationVariant& left, const API_SingleEnumerationVariant& right) {
    // Both the key and the shown value must match; an equal key with a changed display text counts
    // as different.
    return left.keyVariant == right.keyVariant && left.displayVariant == right.displayVariant;
}

bool operator==(const API_MultipleEnumerationVariant& left, const API_MultipleEnumerationVariant& right) {
    return sameItems(left.variants, right.variants);
}

bool Equals(const API_PropertyValue& left, const API_PropertyValue& right, API_PropertyCollectionType type) {
    // Statuses must match before anything else. Two values with no content but the same status
    // then count as equal.
    if (left.variantStatus != right.variantStatus) {
        return false;
    }
    // Without a value the variants hold leftovers that mean nothing.
    if (left.variantStatus != API_VariantStatusNormal) {
        return true;
    }
    switch (type) {
    // Only the member the collection type names is compared; the other variant members are ignored
    // even when they differ.
    case API_PropertySingleCollectionType:
        return left.singleVariant == right.singleVariant;
    case API_PropertyListCollectionType:
        return left.listVariant == right.listVariant;
    case API_PropertySingleChoiceEnumerationCollectionType:
        return left.singleEnumVariant == right.singleEnumVariant;
    case API_PropertyMultipleChoiceEnumerationCollectionType:
        return left.multipleEnumVariant == right.multipleEnumVariant;
    default:
        return false;
    }
}

bool Equals(const API_PropertyDefaultValue& left, const API_PropertyDefaultValue& right,
            API_PropertyCollectionType type) {
    if (left.hasExpression != right.hasExpression) {
        return false;
    }
    // An expression default is computed by the host; its basic value is not the default.
    if (left.hasExpression) {
        // The expressions are compared as texts in order, so the same formulas in a different
        // order count as different.
        return sameItems(left.propertyExpressions, right.propertyExpressions);
    }
    return Equals(left.basicValue, right.basicValue, type);
}

bool operator==(const API_PropertyGroup& left, const API_PropertyGroup& right) {
    return left.guid == right.guid && left.name == right.name;
}

bool operator==(const API_PropertyDefinition& left, const API_PropertyDefinition& right) {
    // collectionType is compared before the default value. Short-circuiting therefore guarantees
    // that left's collection type also holds for right when Equals runs.
    return left.guid == right.guid && left.groupGuid == right.groupGuid && left.name == right.name &&
           left.description == right.description && left.collectionType == right.collectionType &&
           left.valueType == right.valueType && left.measureType == right.measureType &&
           Equals(left.defaultValue, right.defaultValue, left.collectionType) &&
           sameItems(left.availability, right.availability) &&
           sameItems(left.possibleEnumValues, right.possibleEnumValues);
}

bool operator==(const API_Property& left, const API_Property& right) {
    if (!(left.definition == right.definition) || left.isDefault != right.isDefault) {
        return false;
    }
    // A default property shows its definition's default, whatever its own value record holds.
    if (left.isDefault) {
        return true;
    }
    // The definitions are already equal, so the left collection type holds for both sides.
    return Equals(left.value, right.value, left.definition.collectionType);
}
