#include "Properties.h"

#include "GuidOrder.h"

namespace hostsim {

const API_PropertyGroup* PropertySet::findGroup(const API_Guid& guid) const {
    if (isNull(guid)) {
        return nullptr;
    }
    for (const API_PropertyGroup& group : groups) {
        if (group.guid == guid) {
            return &group;
        }
    }
    return nullptr;
}

const API_PropertyGroup* PropertySet::findGroupByName(const GS::UniString& name) const {
    for (const API_PropertyGroup& group : groups) {
        if (group.name == name) {
            return &group;
        }
    }
    return nullptr;
}

const API_PropertyDefinition* PropertySet::findDefinition(const API_Guid& guid) const {
    if (isNull(guid)) {
        return nullptr;
    }
    for (const API_PropertyDefinition& definition : definitions) {
        if (definition.guid == guid) {
            return &definition;
        }
    }
    return nullptr;
}

API_PropertyDefinition* PropertySet::findDefinition(const API_Guid& guid) {
    return const_cast<API_PropertyDefinition*>(static_cast<const PropertySet&>(*this).findDefinition(guid));
}

const API_PropertyDefinition* PropertySet::findDefinitionByName(const API_Guid& groupGuid,
                                                                const GS::UniString& name,
                                                                const API_Guid& except) const {
    for (const API_PropertyDefinition& definition : definitions) {
        if (definition.groupGuid == groupGuid && definition.name == name &&
            (isNull(except) || definition.guid != except)) {
            return &definition;
        }
    }
    return nullptr;
}

} // namespace hostsim
