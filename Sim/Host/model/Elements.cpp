/*
 * Stores the project's elements in creation order, with a guid-to-position map for look-ups and
 * the per-type defaults for new walls, slabs and roofs. While a step is open, change saves a
 * before-image of an element before handing it out. rollBack takes the added elements' guids out
 * of the map before dropping those elements.
 */
#include "Elements.h"

#include <cstring>

namespace hostsim {
namespace {

// Zeroes the whole record so that every field not set later is 0, then sets the type and layer 1.
API_Element cleared(API_ElemTypeID type) {
    API_Element element;
    std::memset(&element, 0, sizeof element);
    element.header.typeID = type;
    element.header.layer = 1;
    return element;
}

// The settings of a fresh project: 3 m high, 30 cm thick basic structures of
// building material 1 on the ground storey.
std::map<API_ElemTypeID, API_Element> makeDefaults() {
    std::map<API_ElemTypeID, API_Element> defaults;

    API_Element wall = cleared(API_WallID);
    wall.wall.height = 3.0;
    wall.wall.thickness = 0.3;
    wall.wall.modelElemStructureType = API_BasicStructure;
    wall.wall.buildingMaterial = 1;
    defaults[API_WallID] = wall;

    API_Element slab = cleared(API_SlabID);
    slab.slab.thickness = 0.3;
    slab.slab.modelElemStructureType = API_BasicStructure;
    slab.slab.buildingMaterial = 1;
    defaults[API_SlabID] = slab;

    API_Element roof = cleared(API_RoofID);
    roof.roof.shellBase.thickness = 0.3;
    roof.roof.shellBase.level = 3.0;
    roof.roof.shellBase.modelElemStructureType = API_BasicStructure;
    roof.roof.shellBase.buildingMaterial = 1;
    roof.roof.roofClass = API_PlaneRoofID;
    roof.roof.u.planeRoof.angle = 0.5235987755982988; // 30 degrees
    defaults[API_RoofID] = roof;
    return defaults;
}

} // namespace

ElementSet::ElementSet() : defaultRecords(makeDefaults()) {}

const StoredElement* ElementSet::find(const API_Guid& guid) const {
    if (isNull(guid)) {
        return nullptr;
    }
    const auto position = positions.find(guid);
    // Found elements are handed out by pointer into the vector, valid until an add reallocates it.
    return position == positions.end() ? nullptr : &elements[position->second];
}

StoredElement* ElementSet::change(const API_Guid& guid) {
    if (isNull(guid)) {
        return nullptr;
    }
    const auto position = positions.find(guid);
    if (position == positions.end()) {
        return nullptr;
    }
    // The image is saved before the pointer is returned, since the caller writes through it.
    if (open) {
        open->aboutToChange(elements, position->second);
    }
    return &elements[position->second];
}

StoredElement& ElementSet::add(StoredElement element) {
    // The size before push_back is the new element's position.
    positions.emplace(element.guid(), elements.size());
    elements.push_back(std::move(element));
    return elements.back();
}

ElementSet::Changes ElementSet::endChanges() {
    Changes changes = open ? std::move(*open) : Changes(elements.size());
    open.reset();
    return changes;
}

void ElementSet::rollBack(Changes changes) {
    // Elements from the step's starting size on were added by it. Their guids must leave the map
    // while those elements are still readable, before the list is cut.
    for (std::size_t i = changes.sizeAtStart(); i < elements.size(); ++i) {
        positions.erase(elements[i].guid());
    }
    changes.rollBack(elements);
}

const API_Element* ElementSet::defaults(API_ElemTypeID type) const {
    const auto it = defaultRecords.find(type);
    return it == defaultRecords.end() ? nullptr : &it->second;
}

} // namespace hostsim
