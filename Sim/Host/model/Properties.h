// The project's property groups and definitions. Definition names are unique
// within their group, group names within the project.
#ifndef HOSTSIM_MODEL_PROPERTIES_H
#define HOSTSIM_MODEL_PROPERTIES_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "APIdefs_Properties.h"
#include "GuidOrder.h"
#include "ListChanges.h"
#include "ListIndex.h"

namespace hostsim {

class PropertySet {
public:
    const API_PropertyGroup* findGroup(const API_Guid& guid) const;
    const API_PropertyGroup* findGroupByName(const GS::UniString& name) const;
    const API_PropertyDefinition* findDefinition(const API_Guid& guid) const;
    // The definition, about to be changed; null when there is none.
    API_PropertyDefinition* changeDefinition(const API_Guid& guid);
    // Whoever looks a definition up for writing may change it: the same as changeDefinition.
    API_PropertyDefinition* findDefinition(const API_Guid& guid) { return changeDefinition(guid); }
    // The definition of that name in that group, other than except.
    const API_PropertyDefinition* findDefinitionByName(const API_Guid& groupGuid, const GS::UniString& name,
                                                       const API_Guid& except = APINULLGuid) const;

    // Recorded in the open changes by the lists' lengths at their beginning.
    void addGroup(const API_PropertyGroup& group);
    void addDefinition(const API_PropertyDefinition& definition);

    // Creation order, which is the host's order in every answer.
    const std::vector<API_PropertyGroup>& allGroups() const { return groups; }
    const std::vector<API_PropertyDefinition>& allDefinitions() const { return definitions; }

    struct Changes {
        ListChanges<API_PropertyGroup> groups;
        ListChanges<API_PropertyDefinition> definitions;
    };
    // From now on what changes is recorded, until endChanges answers it.
    void beginChanges();
    Changes endChanges();
    // Puts back the groups and definitions as they were before those changes.
    void rollBack(Changes changes);

    PropertySet();

private:
    // A definition's group and name (UTF-8), the scope in which its name is unique.
    using ScopedName = std::pair<API_Guid, std::string>;
    struct ScopedNameLess {
        bool operator()(const ScopedName& left, const ScopedName& right) const;
    };

    std::vector<API_PropertyGroup> groups;
    std::vector<API_PropertyDefinition> definitions;
    ListIndex<API_PropertyGroup, API_Guid, GuidLess> groupGuids;
    ListIndex<API_PropertyGroup, std::string> groupNames;
    ListIndex<API_PropertyDefinition, API_Guid, GuidLess> definitionGuids;
    ListIndex<API_PropertyDefinition, ScopedName, ScopedNameLess> definitionNames;
    std::optional<Changes> open;
};

} // namespace hostsim

#endif
