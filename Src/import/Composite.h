// The composite of one buildup: its skins are the layers' building materials.
#ifndef KU_IMPORT_COMPOSITE_H
#define KU_IMPORT_COMPOSITE_H

#include <string>
#include <vector>

#include "APIdefs.h"
#include "BuildingMaterials.h"
#include "BuildupText.h"

// The host counts skins in 16 bits.
constexpr std::size_t maxCompositeSkins = 32767;

enum class compositeState {
    created,      // index holds the new composite
    createFailed, // the host refused it; error holds its code
    noCount,      // the number of building materials could not be read
    noMemory,     // a layer table could not be allocated
    tooManySkins  // more skins than the host can count
};

struct compositeResult {
    compositeState state = compositeState::noCount;
    Int32 index = 0;
    GSErrCode error = NoError;
    Int32 materialCount = 0; // building materials in the project before the composite; unset for noCount
};

// One skin per layer that has a building material, in layer order; the layers without one are
// left out, so every skin names a material the project holds. materials must not be empty.
compositeResult createComposite(const std::vector<buildingMaterial>& layers,
                                const std::vector<layerMaterial>& materials, const std::string& compositeName,
                                const std::string& elementKind);

#endif
