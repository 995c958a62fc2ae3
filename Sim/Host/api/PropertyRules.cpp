/*
 * Checks property definitions and values before the host stores them. isAvailable decides whether
 * a definition applies to an element, checkValue tests a value's status and variant types against
 * its definition, and checkTypes accepts only known collection and value types. Enumeration fields
 * are read through rawValue, so out-of-range numbers are compared as plain integers.
 */
#include "PropertyRules.h"

#include "APIErrors.h"
#include "RawEnum.h"

namespace hostsim {
namespace api {

// A definition added directly to the element applies before any classification is looked at; an
// element with neither match answers false.
bool isAvailable(const API_PropertyDefinition& definition, const StoredElement& element) {
    if (element.addedDefinitions.count(definition.guid) != 0) {
        return true;
    }
    for (const auto& classification : element.classifications) {
        if (definition.availability.Contains(classification.second)) {
            return true;
        }
    }
    return false;
}

GSErrCode checkValue(const API_PropertyDefinition& definition, const API_PropertyValue& value) {
    const Int32 status = rawValue(value.variantStatus);
    // A status outside the Null to Normal range answers APIERR_BADPARS.
    if (status < API_VariantStatusNull || status > API_VariantStatusNormal) {
        return APIERR_BADPARS;
    }
    // Any status other than Normal carries no variant to check, so it passes.
    if (status != API_VariantStatusNormal) {
        return NoError;
    }
    const Int32 valueType = rawValue(definition.valueType);
    switch (rawValue(definition.collectionType)) {
    case API_PropertySingleCollectionType:
        return rawValue(value.singleVariant.variant.type) == valueType ? NoError : APIERR_BADPARS;
    case API_PropertyListCollectionType:
        // Every list entry must match the value type; an empty list passes.
        for (const API_Variant& variant : value.listVariant.variants) {
            if (rawValue(variant.type) != valueType) {
                return APIERR_BADPARS;
            }
        }
        return NoError;
    // Other collection types, enumerations among them, pass without a type check.
    default:
        return NoError;
    }
}

GSErrCode checkTypes(const API_PropertyDefinition& definition) {
    const Int32 collection = rawValue(definition.collectionType);
    const Int32 valueType = rawValue(definition.valueType);
    // Both checks rely on the enumerators being consecutive between the named bounds.
    const bool collectionKnown = collection >= API_PropertySingleCollectionType &&
                                 collection <= API_PropertyMultipleChoiceEnumerationCollectionType;
    const bool valueKnown =
        valueType >= API_PropertyIntegerValueType && valueType <= API_PropertyGuidValueType;
    return collectionKnown && valueKnown ? NoError : APIERR_BADPARS;
}

} // namespace api
} // namespace hostsim
