// The project's walls, slabs and roofs, and the element defaults per type.
#ifndef HOSTSIM_MODEL_ELEMENTS_H
#define HOSTSIM_MODEL_ELEMENTS_H

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "APIdefs_Elements.h"
#include "APIdefs_Properties.h"
#include "GuidOrder.h"
#include "ListChanges.h"

namespace hostsim {

struct StoredElement {
    API_Element record; // record.header.guid is the element's guid
    // Polygon tables of slabs and roofs, as the memo carries them (entry 0 unused).
    std::vector<API_Coord> coords;
    std::vector<Int32> pends;
    std::vector<API_PolyArc> arcs;
    // (classification system, classification item), in assignment order.
    std::vector<std::pair<API_Guid, API_Guid>> classifications;
    // Category guid to category value guid.
    std::map<API_Guid, API_Guid, GuidLess> categoryValues;
    // Property values that differ from the definition's default, by definition guid.
    std::map<API_Guid, API_PropertyValue, GuidLess> propertyValues;
    // Definitions added to this element explicitly (ACAPI_ElementList_AddProperty).
    std::set<API_Guid, GuidLess> addedDefinitions;

    const API_Guid& guid() const { return record.header.guid; }
    API_ElemTypeID type() const { return record.header.typeID; }
};

class ElementSet {
public:
    ElementSet();

    const StoredElement* find(const API_Guid& guid) const;
    // The element, about to be changed; null when there is none.
    StoredElement* change(const API_Guid& guid);
    // Whoever looks an element up for writing may change it: the same as change.
    StoredElement* find(const API_Guid& guid) { return change(guid); }

    StoredElement& add(StoredElement element);
    // Creation order.
    const std::vector<StoredElement>& all() const { return elements; }

    // The current default settings of a modelled type; null for another type.
    const API_Element* defaults(API_ElemTypeID type) const;

    using Changes = ListChanges<StoredElement>;
    // From now on what changes is recorded, until endChanges answers it.
    void beginChanges() { open.emplace(elements.size()); }
    Changes endChanges();
    // Puts back the elements as they were before those changes.
    void rollBack(Changes changes);

private:
    std::vector<StoredElement> elements;
    // Where each guid stands in elements: a look-up must not cost a walk over a large project.
    std::map<API_Guid, std::size_t, GuidLess> positions;
    std::map<API_ElemTypeID, API_Element> defaultRecords;
    std::optional<Changes> open;
};

} // namespace hostsim

#endif
