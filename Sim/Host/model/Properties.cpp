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

API_PropertyDefinition* PropertySet::changeDefinition(const API_Guid& guid) {
    if (isNull(guid)) {
        return nullptr;
    }
    for (std::size_t position = 0; position < definitions.size(); ++position) {
        if (definitions[position].guid == guid) {
            if (open) {
                open->definitions.aboutToChange(definitions, position);
            }
            return &definitions[position];
        }
    }
    return nullptr;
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

void PropertySet::beginChanges() {
    open.emplace(Changes{ListChanges<API_PropertyGroup>(groups.size()),
                         ListChanges<API_PropertyDefinition>(definitions.size())});
}

PropertySet::Changes PropertySet::endChanges() {
    if (!open) {
        beginChanges();
    }
    Changes changes = std::move(*open);
    open.reset();
    return changes;
}

void PropertySet::rollBack(Changes changes) {
    changes.groups.rollBack(groups);
    changes.definitions.rollBack(definitions);
}

} // namespace hostsim
