// Property definitions and values of elements.
#include "ApiCall.h"
#include "ApiSlots.h"
#include "PropertyRules.h"

namespace hostsim {
namespace api {
namespace {

bool passes(const API_PropertyDefinition& definition, API_PropertyDefinitionFilter filter) {
    // The filter looks only at the definition type. UserDefined keeps custom definitions, BuiltIn
    // keeps every other type, and any other filter value keeps all of them.
    switch (filter) {
    case API_PropertyDefinitionFilter_UserDefined:
        return definition.definitionType == API_PropertyCustomDefinitionType;
    case API_PropertyDefinitionFilter_BuiltIn:
        return definition.definitionType != API_PropertyCustomDefinitionType;
    default:
        return true;
    }
}

// Stores the property's value for the element, or forgets it when the
// property takes its definition's default.
void storeValue(StoredElement& element, const API_Property& property) {
    // Erasing a guid that has no stored value does nothing, so setting the default twice is
    // harmless.
    if (property.isDefault) {
        element.propertyValues.erase(property.definition.guid);
    } else {
        element.propertyValues[property.definition.guid] = property.value;
    }
}

} // namespace

GSErrCode elementGetPropertyDefinitions(const API_Guid& elemGuid, API_PropertyDefinitionFilter filter,
                                        GS::Array<API_PropertyDefinition>& propertyDefinitions) {
    const ApiCall call("ACAPI_Element_GetPropertyDefinitions");
    if (call.status() != NoError) {
        return call.status();
    }
    const Project& project = call.host().project();
    const StoredElement* element = project.elements.find(elemGuid);
    if (element == nullptr) {
        return APIERR_BADID;
    }
    // Cleared only once the element is known to exist; an unknown element leaves the caller's
    // array as it was. A definition is added when it passes the filter and isAvailable holds for
    // this element.
    propertyDefinitions.Clear();
    for (const API_PropertyDefinition& definition : project.properties.allDefinitions()) {
        if (passes(definition, filter) && isAvailable(definition, *element)) {
            propertyDefinitions.Push(definition);
        }
    }
    return NoError;
}

GSErrCode elementGetPropertyValue(const API_Guid& elemGuid, const API_Guid& propertyDefinitionGuid,
                                  API_Property& property) {
    const ApiCall call("ACAPI_Element_GetPropertyValue");
    if (call.status() != NoError) {
        return call.status();
    }
    const Project& project = call.host().project();
    const StoredElement* element = project.elements.find(elemGuid);
    const API_PropertyDefinition* definition = project.properties.findDefinition(propertyDefinitionGuid);
    if (element == nullptr || definition == nullptr) {
        return APIERR_BADID;
    }
    // A definition that exists but is not available for this element is APIERR_BADPARS, not
    // APIERR_BADID.
    if (!isAvailable(*definition, *element)) {
        return APIERR_BADPARS;
    }
    property.definition = *definition;
    const auto stored = element->propertyValues.find(definition->guid);
    // No stored entry means the element takes the default. isDefault is set, and the value comes
    // from the definition's defaultValue.basicValue.
    property.isDefault = stored == element->propertyValues.end();
    property.value = property.isDefault ? definition->defaultValue.basicValue : stored->second;
    property.isEvaluated = true;
    return NoError;
}

GSErrCode elementSetProperty(const API_Guid& elemGuid, const API_Property& property) {
    const ApiCall call("ACAPI_Element_SetProperty");
    if (call.status() != NoError) {
        return call.status();
    }
    // The step check comes before any lookup, so outside a step even an unknown guid gets the step
    // error.
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    const StoredElement* element = project.elements.find(elemGuid);
    const API_PropertyDefinition* definition = project.properties.findDefinition(property.definition.guid);
    if (element == nullptr || definition == nullptr) {
        return APIERR_BADID;
    }
    if (!isAvailable(*definition, *element)) {
        return APIERR_BADPARS;
    }
    // A default property is erased rather than stored, so only a non-default value is checked
    // against the definition.
    if (!property.isDefault) {
        if (const GSErrCode valueError = checkValue(*definition, property.value)) {
            return valueError;
        }
    }
    // find has already shown the element exists; change gives its writable form. touch follows the
    // write, as in the other writing calls here.
    storeValue(*project.elements.change(elemGuid), property);
    project.touch();
    return NoError;
}

// A refused call and an unknown guid both give false.
bool elementIsPropertyDefinitionAvailable(const API_Guid& elemGuid, const API_Guid& propertyDefinitionGuid) {
    const ApiCall call("ACAPI_Element_IsPropertyDefinitionAvailable");
    if (call.status() != NoError) {
        return false;
    }
    const Project& project = call.host().project();
    const StoredElement* element = project.elements.find(elemGuid);
    const API_PropertyDefinition* definition = project.properties.findDefinition(propertyDefinitionGuid);
    return element != nullptr && definition != nullptr && isAvailable(*definition, *element);
}

GSErrCode elementListAddProperty(const API_Property& property, const GS::Array<API_Guid>& elemGuids) {
    const ApiCall call("ACAPI_ElementList_AddProperty");
    if (call.status() != NoError) {
        return call.status();
    }
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    const API_PropertyDefinition* definition = project.properties.findDefinition(property.definition.guid);
    if (definition == nullptr || elemGuids.IsEmpty()) {
        // A missing definition wins over an empty list: both at once give APIERR_BADID.
        return definition == nullptr ? APIERR_BADID : APIERR_BADPARS;
    }
    if (!property.isDefault) {
        if (const GSErrCode valueError = checkValue(*definition, property.value)) {
            return valueError;
        }
    }
    // All or nothing: every element must exist before any gets the property.
    for (const API_Guid& guid : elemGuids) {
        if (project.elements.find(guid) == nullptr) {
            return APIERR_BADID;
        }
    }
    for (const API_Guid& guid : elemGuids) {
        StoredElement* element = project.elements.change(guid);
        // The definition's guid is recorded in the element's addedDefinitions. The value is then
        // stored or cleared exactly as elementSetProperty does.
        element->addedDefinitions.insert(definition->guid);
        storeValue(*element, property);
    }
    project.touch();
    return NoError;
}

} // namespace api
} // namespace hostsim
