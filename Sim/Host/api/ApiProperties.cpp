// Property groups and definitions. Group names are unique in the project,
// definition names within their group.
#include "ApiCall.h"
#include "ApiSlots.h"
#include "PropertyRules.h"
#include "model/GuidOrder.h"

namespace hostsim {
namespace api {
namespace {

// The guid a new group or definition gets: the one asked for when it is
// free, else a new one. False when the one asked for is taken.
bool newGuid(Host& host, const API_Guid& asked, bool taken, API_Guid& guid) {
    // A null asked guid always gets a fresh host guid and succeeds, whatever taken says. Otherwise
    // the asked guid is used and is refused only when taken. For example, creating a group with
    // the guid of an existing group returns false, and the caller reports APIERR_BADID.
    if (isNull(asked)) {
        guid = host.guids().next();
        return true;
    }
    guid = asked;
    return !taken;
}

} // namespace

GSErrCode propertyGetPropertyGroups(GS::Array<API_PropertyGroup>& groups) {
    const ApiCall call("ACAPI_Property_GetPropertyGroups");
    if (call.status() != NoError) {
        return call.status();
    }
    // The array is cleared first, then filled in the order allGroups yields.
    groups.Clear();
    for (const API_PropertyGroup& group : call.host().project().properties.allGroups()) {
        groups.Push(group);
    }
    return NoError;
}

// group is in-out: only its guid is read. On success the whole stored group replaces it; on
// failure it is left as passed.
GSErrCode propertyGetPropertyGroup(API_PropertyGroup& group) {
    const ApiCall call("ACAPI_Property_GetPropertyGroup");
    if (call.status() != NoError) {
        return call.status();
    }
    const API_PropertyGroup* stored = call.host().project().properties.findGroup(group.guid);
    if (stored == nullptr) {
        return APIERR_BADID;
    }
    group = *stored;
    return NoError;
}

GSErrCode propertyCreatePropertyGroup(API_PropertyGroup& group) {
    const ApiCall call("ACAPI_Property_CreatePropertyGroup");
    if (call.status() != NoError) {
        return call.status();
    }
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    // The checks run in order: step, empty name (APIERR_BADNAME), name already used
    // (APIERR_NAMEALREADYUSED), taken guid (APIERR_BADID). The first one that fails decides the
    // error.
    if (group.name.IsEmpty()) {
        return APIERR_BADNAME;
    }
    if (project.properties.findGroupByName(group.name) != nullptr) {
        return APIERR_NAMEALREADYUSED;
    }
    API_PropertyGroup created = group;
    if (!newGuid(call.host(), group.guid, project.properties.findGroup(group.guid) != nullptr,
                 created.guid)) {
        return APIERR_BADID;
    }
    // The group type is forced to custom whatever the caller set. The caller's group is then
    // overwritten with what was stored, guid included.
    created.groupType = API_PropertyCustomGroupType;
    project.properties.addGroup(created);
    project.touch();
    group = created;
    return NoError;
}

GSErrCode propertyGetPropertyDefinitions(const API_Guid& groupGuid,
                                         GS::Array<API_PropertyDefinition>& definitions) {
    const ApiCall call("ACAPI_Property_GetPropertyDefinitions");
    if (call.status() != NoError) {
        return call.status();
    }
    const PropertySet& properties = call.host().project().properties;
    // The null guid asks for the definitions of every group.
    if (!isNull(groupGuid) && properties.findGroup(groupGuid) == nullptr) {
        // A non-null guid for an unknown group is APIERR_BADID, and the caller's array is then
        // left unchanged.
        return APIERR_BADID;
    }
    definitions.Clear();
    for (const API_PropertyDefinition& definition : properties.allDefinitions()) {
        if (isNull(groupGuid) || definition.groupGuid == groupGuid) {
            definitions.Push(definition);
        }
    }
    return NoError;
}

// As with groups, only the guid is read, and the stored definition replaces the argument only on
// success.
GSErrCode propertyGetPropertyDefinition(API_PropertyDefinition& definition) {
    const ApiCall call("ACAPI_Property_GetPropertyDefinition");
    if (call.status() != NoError) {
        return call.status();
    }
    const API_PropertyDefinition* stored = call.host().project().properties.findDefinition(definition.guid);
    if (stored == nullptr) {
        return APIERR_BADID;
    }
    definition = *stored;
    return NoError;
}

GSErrCode propertyCreatePropertyDefinition(API_PropertyDefinition& definition) {
    const ApiCall call("ACAPI_Property_CreatePropertyDefinition");
    if (call.status() != NoError) {
        return call.status();
    }
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    // The order is: the group must exist, the name must not be empty, checkTypes must pass, the
    // name must be free within the group, and the guid must be free.
    if (project.properties.findGroup(definition.groupGuid) == nullptr) {
        return APIERR_BADID;
    }
    if (definition.name.IsEmpty()) {
        return APIERR_BADNAME;
    }
    if (const GSErrCode typeError = checkTypes(definition)) {
        return typeError;
    }
    if (project.properties.findDefinitionByName(definition.groupGuid, definition.name) != nullptr) {
        return APIERR_NAMEALREADYUSED;
    }
    API_PropertyDefinition created = definition;
    if (!newGuid(call.host(), definition.guid, project.properties.findDefinition(definition.guid) != nullptr,
                 created.guid)) {
        return APIERR_BADID;
    }
    // Forced to custom, which is the type the UserDefined filter of elementGetPropertyDefinitions
    // keeps.
    created.definitionType = API_PropertyCustomDefinitionType;
    project.properties.addDefinition(created);
    project.touch();
    definition = created;
    return NoError;
}

GSErrCode propertyChangePropertyDefinition(API_PropertyDefinition& definition) {
    const ApiCall call("ACAPI_Property_ChangePropertyDefinition");
    if (call.status() != NoError) {
        return call.status();
    }
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    const API_PropertyDefinition* stored = project.properties.findDefinition(definition.guid);
    if (stored == nullptr) {
        return APIERR_BADID;
    }
    if (project.properties.findGroup(definition.groupGuid) == nullptr) {
        return APIERR_BADID;
    }
    if (definition.name.IsEmpty()) {
        return APIERR_BADNAME;
    }
    if (const GSErrCode typeError = checkTypes(definition)) {
        return typeError;
    }
    // The third argument leaves the definition itself out, so keeping its own name is no clash.
    if (project.properties.findDefinitionByName(definition.groupGuid, definition.name, definition.guid) !=
        nullptr) {
        return APIERR_NAMEALREADYUSED;
    }
    // changeDefinition gets a guid already found above. Everything but the definition type comes
    // from the caller, groupGuid included, so a definition can move to another existing group. The
    // saved type is put back, so a change never turns a built-in definition into a custom one or
    // the reverse.
    API_PropertyDefinition* changed = project.properties.changeDefinition(definition.guid);
    const API_PropertyDefinitionType type = changed->definitionType;
    *changed = definition;
    changed->definitionType = type;
    project.touch();
    return NoError;
}

} // namespace api
} // namespace hostsim
