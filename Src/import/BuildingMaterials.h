// One building material in the project for every layer of a buildup.
#ifndef KU_IMPORT_BUILDING_MATERIALS_H
#define KU_IMPORT_BUILDING_MATERIALS_H

#include <cstddef>
#include <vector>

#include "APIdefs.h"
#include "BuildupText.h"

// The building material that one layer got: the layer's place in the buildup and the index of
// the material in the project.
struct layerMaterial {
    std::size_t layer;
    API_AttributeIndex index;
};

// Creates a building material for each layer, in layer order; a name that the project already
// has reuses that material unchanged. A layer whose material can be neither created nor found
// gets no entry, so the answer may be shorter than the layers.
std::vector<layerMaterial> createBuildingMaterials(const std::vector<buildingMaterial>& layers, bool german);

#endif
