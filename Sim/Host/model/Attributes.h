// The project's attributes by type. Indices count from 1 within a type and
// names are unique within a type.
#ifndef HOSTSIM_MODEL_ATTRIBUTES_H
#define HOSTSIM_MODEL_ATTRIBUTES_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "APIdefs_Attributes.h"
#include "ListChanges.h"
#include "ListIndex.h"

namespace hostsim {

// One attribute as the host keeps it; which fields count depends on type.
struct StoredAttribute {
    API_AttrTypeID type = API_ZombieAttrID;
    API_AttributeIndex index = 0;
    GSFlags flags = 0;
    API_Guid guid = APINULLGuid;
    std::string name; // UTF-8

    // Fill type.
    double spacingX = 0.0;
    double spacingY = 0.0;
    double angle = 0.0;
    std::vector<API_FillLine> fillLines;

    // Composite.
    double totalThickness = 0.0;
    std::vector<API_CWallSkinType> skins;
    std::vector<API_CWallLineType> lines;

    // Building material.
    Int32 connectionPriority = 0;
    API_AttributeIndex cutFill = 0;
    short cutFillPen = 0;
    short cutFillBackgroundPen = 0;
    API_AttributeIndex cutSurface = 0;
    double thermalConductivity = 0.0;
    double density = 0.0;
    double heatCapacity = 0.0;
    bool showUncutLines = false;
    std::string description; // UTF-8
};

class AttributeSet {
public:
    const StoredAttribute* find(API_AttrTypeID type, API_AttributeIndex index) const;
    // The attribute, about to be changed; null when there is none.
    StoredAttribute* change(API_AttrTypeID type, API_AttributeIndex index);
    // Whoever looks an attribute up for writing may change it: the same as change.
    StoredAttribute* find(API_AttrTypeID type, API_AttributeIndex index) { return change(type, index); }
    const StoredAttribute* findByName(API_AttrTypeID type, const std::string& name) const;

    // Number of attributes of that type (the highest index, as none is ever deleted).
    Int32 count(API_AttrTypeID type) const;

    // Stores attribute under the next free index of its type and answers it.
    // The caller has checked that its name is free.
    StoredAttribute& add(StoredAttribute attribute);

    const std::vector<StoredAttribute>& ofType(API_AttrTypeID type) const;
    const std::map<API_AttrTypeID, std::vector<StoredAttribute>>& all() const { return byType; }

    // By type, for the types that changed.
    using Changes = std::map<API_AttrTypeID, ListChanges<StoredAttribute>>;
    // From now on what changes is recorded, until endChanges answers it.
    void beginChanges() { open.emplace(); }
    Changes endChanges();
    // Puts back the attributes as they were before those changes.
    void rollBack(Changes changes);

private:
    using NameIndex = ListIndex<StoredAttribute, std::string>;

    // The changes of the open step to the list of that type.
    ListChanges<StoredAttribute>* changesOf(API_AttrTypeID type);
    NameIndex& namesOf(API_AttrTypeID type);

    std::map<API_AttrTypeID, std::vector<StoredAttribute>> byType;
    // Per type, where each name stands in its list.
    std::map<API_AttrTypeID, NameIndex> names;
    std::optional<Changes> open;
};

} // namespace hostsim

#endif
