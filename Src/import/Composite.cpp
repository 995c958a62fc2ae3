/*
 * Builds one composite attribute from a buildup's layers. Each material entry becomes a skin, and
 * its thickness comes from the layer that entry points at. The skins' summed thickness becomes the
 * composite's thickness. The skin and line tables are allocated cleared, handed to an owning
 * definitions record and filled before the host is asked to create the attribute. Each early
 * return names its cause in the result's state, and the definitions record frees whatever tables
 * it took on every path.
 */
#include "Composite.h"

#include "ACAPinc.h"
#include "APICommon.h"
#include "HostGuards.h"
#include "Memory.hpp"
#include "UniString.hpp"

namespace {

// Any other kind answers 0, so the header's use flags are left empty.
GSFlags useOfElementKind(const std::string& elementKind) {
    if (elementKind == "wall") {
        return APICWall_ForWall;
    }
    if (elementKind == "floor") {
        return APICWall_ForSlab;
    }
    if (elementKind == "roof") {
        return APICWall_ForRoof;
    }
    return 0;
}

GSHandle allocateTable(std::size_t entries, std::size_t entrySize) {
    GSHandle table = BMAllocateHandle(static_cast<GSSize>(entries * entrySize), ALLOCATE_CLEAR, 0);
    if (table == nullptr) {
        WriteReport_Err("BMAllocateHandle", ErrMemoryFull);
    }
    return table;
}

// Answers the total thickness: the double-precision sum, in layer order, of the widened thicknesses.
double fillSkins(API_CWallSkinType* skins, const std::vector<buildingMaterial>& layers,
                 const std::vector<layerMaterial>& materials) {
    double total = 0.0;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // Each material names its layer by position, so a layer without a material adds neither a
        // skin nor thickness. With layers 0.015 and 0.2 where only the second has a material, the
        // composite gets one skin and a total of about 0.2.
        const double thickness = layers[materials[i].layer].thickness;
        skins[i].buildingMaterial = materials[i].index;
        skins[i].framePen = 1;
        skins[i].flagBits = 1;
        skins[i].fillThick = thickness;
        WriteReport("material id is %i", materials[i].index);
        total += thickness;
    }
    return total;
}

void fillLines(API_CWallLineType* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        lines[i].ltypeInd = 1;
        lines[i].linePen = 1;
    }
}

} // namespace

compositeResult createComposite(const std::vector<buildingMaterial>& layers,
                                const std::vector<layerMaterial>& materials, const std::string& compositeName,
                                const std::string& elementKind) {
    compositeResult result;
    WriteReport("we have elements!");
    if (ACAPI_Attribute_GetNum(API_BuildingMaterialID, &result.materialCount) != NoError) {
        WriteReport("Error get num!");
        result.state = compositeState::noCount;
        return result;
    }
    const std::size_t skinCount = materials.size();
    // This is checked before any allocation, and it keeps skinCount within the short that nComps
    // is given below.
    if (skinCount > maxCompositeSkins) {
        result.state = compositeState::tooManySkins;
        return result;
    }

    kuImport::ownedHandle skins(allocateTable(skinCount, sizeof(API_CWallSkinType)));
    if (skins.isNull()) {
        result.state = compositeState::noMemory;
        return result;
    }
    kuImport::ownedAttrDefsExt definitions;
    // The skin table goes to the definitions record before the line table is allocated, so a
    // failure there still frees the skins through that record's destructor.
    definitions.defs.cwallSkinItems = reinterpret_cast<API_CWallSkinType**>(skins.release());
    const double totalThickness = fillSkins(*definitions.defs.cwallSkinItems, layers, materials);

    // There is one line at each skin boundary, both faces included, so three skins take four
    // lines.
    kuImport::ownedHandle lines(allocateTable(skinCount + 1, sizeof(API_CWallLineType)));
    if (lines.isNull()) {
        result.state = compositeState::noMemory;
        return result;
    }
    definitions.defs.cwallLineItems = reinterpret_cast<API_CWallLineType**>(lines.release());
    fillLines(*definitions.defs.cwallLineItems, skinCount + 1);

    API_Attribute attrib;
    BNFillMemory(&attrib, 0, sizeof(attrib));
    GS::UniString name(compositeName.c_str(), CC_UTF8);
    attrib.header.typeID = API_CompWallID;
    attrib.header.flags = useOfElementKind(elementKind);
    // The header only points at name, which stays alive until the create call below has returned.
    attrib.header.uniStringNamePtr = &name;
    attrib.compWall.totalThick = totalThickness;
    attrib.compWall.nComps = static_cast<short>(skinCount);

    const GSErrCode err = ACAPI_Attribute_CreateExt(&attrib, &definitions.defs);
    if (err != NoError) {
        result.state = compositeState::createFailed;
        result.error = err;
        return result;
    }
    result.state = compositeState::created;
    result.index = attrib.header.index;
    return result;
}
