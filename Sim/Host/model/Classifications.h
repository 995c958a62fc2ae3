// Classification systems and their items, and the item a new element of
// each type is classified with.
#ifndef HOSTSIM_MODEL_CLASSIFICATIONS_H
#define HOSTSIM_MODEL_CLASSIFICATIONS_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "APIdefs_Elements.h"

namespace hostsim {

struct ClassificationSystem {
    API_Guid guid = APINULLGuid;
    std::string name;
    std::string version;
};

struct ClassificationItem {
    API_Guid guid = APINULLGuid;
    API_Guid system = APINULLGuid;
    std::string id;
    std::string name;
};

class ClassificationSet {
public:
    void addSystem(const ClassificationSystem& system) { systems.push_back(system); }
    void addItem(const ClassificationItem& item) { items.push_back(item); }
    const ClassificationItem* findItem(const API_Guid& guid) const;

    // Null guid: new elements of that type stay unclassified.
    void setDefaultItem(API_ElemTypeID type, const API_Guid& item);
    const ClassificationItem* defaultItem(API_ElemTypeID type) const;

    const std::vector<ClassificationSystem>& allSystems() const { return systems; }
    const std::vector<ClassificationItem>& allItems() const { return items; }

    // The template makes these; a step that changes them is rare, so its
    // record holds the lengths of the lists and the whole table of defaults.
    struct Changes {
        std::size_t systems = 0;
        std::size_t items = 0;
        std::optional<std::map<API_ElemTypeID, API_Guid>> defaults;
    };
    // From now on what changes is recorded, until endChanges answers it.
    void beginChanges() { open.emplace(Changes{systems.size(), items.size(), std::nullopt}); }
    Changes endChanges();
    // Puts back the systems, items and defaults as they were before those changes.
    void rollBack(Changes changes);

private:
    std::vector<ClassificationSystem> systems;
    std::vector<ClassificationItem> items;
    std::map<API_ElemTypeID, API_Guid> defaults;
    std::optional<Changes> open;
};

} // namespace hostsim

#endif
