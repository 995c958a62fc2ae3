// Classification systems and their items, and the item a new element of
// each type is classified with.
#ifndef HOSTSIM_MODEL_CLASSIFICATIONS_H
#define HOSTSIM_MODEL_CLASSIFICATIONS_H

#include <map>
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
    void setDefaultItem(API_ElemTypeID type, const API_Guid& item) { defaults[type] = item; }
    const ClassificationItem* defaultItem(API_ElemTypeID type) const;

    const std::vector<ClassificationSystem>& allSystems() const { return systems; }
    const std::vector<ClassificationItem>& allItems() const { return items; }

private:
    std::vector<ClassificationSystem> systems;
    std::vector<ClassificationItem> items;
    std::map<API_ElemTypeID, API_Guid> defaults;
};

} // namespace hostsim

#endif
