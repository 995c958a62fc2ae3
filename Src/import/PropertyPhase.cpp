/*
 * Turns each property line into a text property of the placed element inside globalPropGroup, so
 * createPropertyGroup must have run first. Each line first tries to create a new definition named
 * by its key. When the host answers that the name is taken, every definition of that name in the
 * group is used instead. Either way, the definition's availability is extended to the element's
 * classification items, the definition is attached when it is not yet available for the element,
 * and the line's string value is set. A line stops early when the element's category cannot be
 * read.
 */
#include "PropertyPhase.h"

#include <algorithm>

#include "ACAPinc.h"
#include "APICommon.h"
#include "ElemCategory.h"
#include "Globals.h"
#include "PropertyTestHelpers.h"

namespace {

bool categoryGateOpen(const API_Guid& elemGuid) {
    // The category value itself is thrown away; only whether the read succeeds decides whether the
    // line goes on.
    API_ElemCategoryValue scratch;
    return GetElemCategoryValue(elemGuid, scratch) == NoError;
}

// The definition applies to every classification item of the element, appended again when it
// is there already.
void extendAvailability(const API_Guid& elemGuid, API_PropertyDefinition& definition) {
    GS::Array<GS::Pair<API_Guid, API_Guid>> classificationSystemItemPairs;
    // Each pair holds a classification system and an item of it; only the item guid, the second,
    // goes into availability.
    const GSErrCode err = ACAPI_Element_GetClassificationItems(elemGuid, classificationSystemItemPairs);
    // A failed read does not return: DebugAssertNoError throws, which ends the whole import.
    PropertyTestHelpers::DebugAssertNoError(
        err, "ACAPI_Element_GetClassificationItems (elemGuid, classificationSystemItemPairs)", __FILE__,
        __LINE__, "importFiles");
    for (const GS::Pair<API_Guid, API_Guid>& pair : classificationSystemItemPairs) {
        definition.availability.Push(pair.second);
    }
}

void fillValue(API_Property& property, const std::string& value) {
    // Only the single variant is filled, which matches the single-collection string definitions
    // that CreateProperty makes.
    property.value.singleVariant.variant.type = API_PropertyStringValueType;
    property.value.singleVariant.variant.uniStringValue = GS::UniString(value.c_str(), CC_UTF8);
    // Without isDefault false, equality and the host would treat the property as showing its
    // definition's default.
    property.isDefault = false;
    property.isEvaluated = true;
}

GSErrCode addToElement(const API_Property& property, const API_Guid& elemGuid) {
    GS::Array<API_Guid> elements;
    // The list holds only this element, so no other element receives the definition.
    elements.Push(elemGuid);
    return ACAPI_ElementList_AddProperty(property, elements);
}

void setValue(const API_Guid& elemGuid, const API_Property& property) {
    const GSErrCode err = ACAPI_Element_SetProperty(elemGuid, property);
    if (err == NoError) {
        WriteReport("prop value set successful!");
    } else {
        WriteReport("prop value set error %i", err);
    }
}

void useNewDefinition(const API_Guid& elemGuid, const API_PropertyDefinition& definition,
                      const compositeProperties& line, API_Property& property) {
    WriteReport("property definition created !!!");
    // Takes the definition after creation, so it now carries the guid the host assigned.
    property.definition = definition;
    if (!categoryGateOpen(elemGuid)) {
        return;
    }
    if (!ACAPI_Element_IsPropertyDefinitionAvailable(elemGuid, property.definition.guid)) {
        // On this path the property is attached before fillValue runs, so it carries no line value
        // yet; setValue below writes the value.
        const GSErrCode err = addToElement(property, elemGuid);
        if (err == NoError) {
            WriteReport("prop value add successful!");
        } else {
            WriteReport("prop value add error %i", err);
        }
    }
    extendAvailability(elemGuid, property.definition);
    // Writes the enlarged availability back to the project; a failure is only logged and the value
    // is still set.
    const GSErrCode err = ACAPI_Property_ChangePropertyDefinition(property.definition);
    if (err == NoError) {
        WriteReport("change prop successful!");
    } else {
        WriteReport("change prop  %i", err);
    }
    fillValue(property, line.value);
    setValue(elemGuid, property);
}

// One definition of the key in the current group; the others are found by the caller's walk.
void useExistingDefinition(const API_Guid& elemGuid, const API_Guid& definitionGuid,
                           const compositeProperties& line, API_Property& property) {
    WriteReport("property with name %s exists", line.key.c_str());
    API_PropertyDefinition stored;
    stored.guid = definitionGuid;
    // A definition that cannot be read is skipped without any log entry.
    if (ACAPI_Property_GetPropertyDefinition(stored) != NoError) {
        return;
    }
    WriteReport("property definition get succesful !!!");
    property.definition = stored;
    if (!categoryGateOpen(elemGuid)) {
        return;
    }
    extendAvailability(elemGuid, property.definition);
    (void)ACAPI_Property_ChangePropertyDefinition(property.definition);
    fillValue(property, line.value);
    if (!ACAPI_Element_IsPropertyDefinitionAvailable(elemGuid, property.definition.guid)) {
        (void)addToElement(property, elemGuid);
    }
    const GSErrCode err = ACAPI_Element_SetProperty(elemGuid, property);
    WriteReport("looking for %s", APIGuid2GSGuid(elemGuid).ToUniString().ToCStr().Get());
    if (err == NoError) {
        WriteReport("prop value set successful!");
    } else {
        WriteReport("prop value set error %i", err);
    }
}

// Only the current group is searched: a definition of the name in another group is never found.
void useDefinitionsOfName(const API_Guid& elemGuid, const compositeProperties& line, API_Property& property) {
    GS::Array<API_PropertyDefinition> definitions;
    // A failed read or an empty group ends the line without setting anything.
    if (ACAPI_Property_GetPropertyDefinitions(globalPropGroup.guid, definitions) != NoError ||
        definitions.IsEmpty()) {
        return;
    }
    for (const API_PropertyDefinition& definition : definitions) {
        // Every definition with this name is handled, so the element's value is written once for
        // each match.
        if (definition.name == line.key.c_str()) {
            useExistingDefinition(elemGuid, definition.guid, line, property);
        }
    }
}

void importProperty(const API_Guid& elemGuid, const compositeProperties& line) {
    WriteReport("prop name is %s", line.key.c_str());
    API_Property property;
    // CreateProperty takes a copy of globalPropGroup and uses only its guid.
    API_PropertyDefinition definition =
        PropertyTestHelpers::CreateProperty(globalPropGroup, line.key.c_str());
    const GSErrCode err = ACAPI_Property_CreatePropertyDefinition(definition);
    if (err == NoError) {
        useNewDefinition(elemGuid, definition, line, property);
        return;
    }
    WriteReport("property create definition error: %i", err);
    // Any other creation error drops the line after it is logged.
    if (err == APIERR_NAMEALREADYUSED) {
        useDefinitionsOfName(elemGuid, line, property);
    }
}

} // namespace

void importProperties(const API_Guid& elemGuid, std::vector<compositeProperties>& properties) {
    // For example, the lines [A=1, A=2] become [A=2, A=1]. A=2 creates the definition and sets 2,
    // then A=1 finds the name in use and overwrites the value with 1.
    std::reverse(properties.begin(), properties.end());
    for (const compositeProperties& line : properties) {
        importProperty(elemGuid, line);
    }
}
