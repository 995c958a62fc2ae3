/*
 * Keeps property groups and definitions in lists, each with an index by guid and one by name; a
 * definition's name is scoped by its group's guid. Look-ups go through the indices.
 * changeDefinition saves a before-image for an open step and takes the definition out of both
 * indices, which put it back under its changed keys at their next look-up. Rolling back drops
 * added records and restores the images, keeping the indices in step.
 */
#include "Properties.h"

namespace hostsim {
namespace {

API_Guid guidOfGroup(const API_PropertyGroup& group) {
    return group.guid;
}

std::string nameOfGroup(const API_PropertyGroup& group) {
    return group.name.ToUTF8();
}

API_Guid guidOfDefinition(const API_PropertyDefinition& definition) {
    return definition.guid;
}

// A definition's name key pairs its group guid with its UTF-8 name, so equal names in different
// groups do not collide.
std::pair<API_Guid, std::string> scopedNameOf(const API_PropertyDefinition& definition) {
    return {definition.groupGuid, definition.name.ToUTF8()};
}

} // namespace

// Orders by group guid first, and by name only within one group.
bool PropertySet::ScopedNameLess::operator()(const ScopedName& left, const ScopedName& right) const {
    if (left.first != right.first) {
        return GuidLess()(left.first, right.first);
    }
    return left.second < right.second;
}

PropertySet::PropertySet()
    : groupGuids(guidOfGroup), groupNames(nameOfGroup), definitionGuids(guidOfDefinition),
      definitionNames(scopedNameOf) {}

const API_PropertyGroup* PropertySet::findGroup(const API_Guid& guid) const {
    if (isNull(guid)) {
        return nullptr;
    }
    const std::size_t position = groupGuids.first(groups, guid);
    return position == groupGuids.npos ? nullptr : &groups[position];
}

const API_PropertyGroup* PropertySet::findGroupByName(const GS::UniString& name) const {
    // Names are matched as UTF-8 text, the same form the name index stores.
    const std::size_t position = groupNames.first(groups, name.ToUTF8());
    return position == groupNames.npos ? nullptr : &groups[position];
}

const API_PropertyDefinition* PropertySet::findDefinition(const API_Guid& guid) const {
    if (isNull(guid)) {
        return nullptr;
    }
    const std::size_t position = definitionGuids.first(definitions, guid);
    return position == definitionGuids.npos ? nullptr : &definitions[position];
}

API_PropertyDefinition* PropertySet::changeDefinition(const API_Guid& guid) {
    if (isNull(guid)) {
        return nullptr;
    }
    const std::size_t position = definitionGuids.first(definitions, guid);
    if (position == definitionGuids.npos) {
        return nullptr;
    }
    if (open) {
        open->definitions.aboutToChange(definitions, position);
    }
    // Both indices drop the definition now, because the caller may change its guid or name through
    // the returned pointer.
    definitionGuids.aboutToChange(definitions, position);
    definitionNames.aboutToChange(definitions, position);
    return &definitions[position];
}

const API_PropertyDefinition* PropertySet::findDefinitionByName(const API_Guid& groupGuid,
                                                                const GS::UniString& name,
                                                                const API_Guid& except) const {
    const std::size_t position = definitionNames.first(definitions, {groupGuid, name.ToUTF8()},
                                                       [&except](const API_PropertyDefinition& definition) {
                                                           // A null except accepts every match; otherwise the
                                                           // definition with that guid is skipped, so the
                                                           // answer is another definition bearing that name.
                                                           return isNull(except) || definition.guid != except;
                                                       });
    return position == definitionNames.npos ? nullptr : &definitions[position];
}

void PropertySet::addGroup(const API_PropertyGroup& group) {
    groups.push_back(group);
    // The indices read the last element, so they must follow push_back.
    groupGuids.appended(groups);
    groupNames.appended(groups);
}

void PropertySet::addDefinition(const API_PropertyDefinition& definition) {
    definitions.push_back(definition);
    definitionGuids.appended(definitions);
    definitionNames.appended(definitions);
}

void PropertySet::beginChanges() {
    open.emplace(Changes{ListChanges<API_PropertyGroup>(groups.size()),
                         ListChanges<API_PropertyDefinition>(definitions.size())});
}

PropertySet::Changes PropertySet::endChanges() {
    if (!open) {
        // With no step open, a fresh record at the current sizes is made, and rolling it back
        // changes nothing.
        beginChanges();
    }
    Changes changes = std::move(*open);
    open.reset();
    return changes;
}

void PropertySet::rollBack(Changes changes) {
    rollBackIndexed(groups, changes.groups, groupGuids, groupNames);
    rollBackIndexed(definitions, changes.definitions, definitionGuids, definitionNames);
}

} // namespace hostsim
