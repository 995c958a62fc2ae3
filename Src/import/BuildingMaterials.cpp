#include "BuildingMaterials.h"

#include "ACAPinc.h"
#include "APICommon.h"
#include "LayerKinds.h"
#include "Memory.hpp"
#include "UniString.hpp"

namespace {

// The host's own priority for what its user interface shows as priority 8; 0 when it says nothing.
Int32 connectionPriority() {
    Int32 userInterfacePriority = 8;
    Int32 elementPriority = 0;
    (void)ACAPI_Goodies(APIAny_UI2ElemPriorityID, &userInterfacePriority, &elementPriority, nullptr, nullptr);
    return elementPriority;
}

// Answers whether the layer has a building material, and its index in the project.
bool createBuildingMaterial(const buildingMaterial& layer, bool german, API_AttributeIndex& index) {
    API_Attribute attrib;
    BNFillMemory(&attrib, 0, sizeof(attrib));
    // Every text of the web service is UTF-8, the description too: read in the host's default
    // code it would come out garbled for every non-ASCII character.
    GS::UniString name(layer.name.c_str(), CC_UTF8);
    GS::UniString description(layer.description.c_str(), CC_UTF8);
    const layerKindLook look = lookOfLayerKind(layer.kind, german);

    attrib.header.typeID = API_BuildingMaterialID;
    attrib.header.uniStringNamePtr = &name;
    attrib.buildingMaterial.description = &description;
    attrib.buildingMaterial.cutFill = look.cutFill;
    attrib.buildingMaterial.cutFillPen = look.cutFillPen;
    attrib.buildingMaterial.cutFillBackgroundPen = look.cutFillBackgroundPen;
    attrib.buildingMaterial.cutMaterial = look.cutSurface;
    attrib.buildingMaterial.connPriority = connectionPriority();
    attrib.buildingMaterial.thermalConductivity = 0.0;
    attrib.buildingMaterial.density = 0.0;
    attrib.buildingMaterial.heatCapacity = 0.0;
    attrib.buildingMaterial.showUncutLines = true;

    const GSErrCode err = ACAPI_Attribute_Create(&attrib, nullptr);
    if (err == NoError) {
        WriteReport("\"%i\" attribute was created successfully!", attrib.header.index);
        index = attrib.header.index;
        return true;
    }
    WriteReport("Error while creating the new Building Material: %i", err);
    if (err == APIERR_ATTREXIST) {
        WriteReport("existsing attribute index is %i", attrib.header.index);
        index = attrib.header.index;
        return true;
    }
    return false;
}

} // namespace

std::vector<layerMaterial> createBuildingMaterials(const std::vector<buildingMaterial>& layers, bool german) {
    std::vector<layerMaterial> materials;
    materials.reserve(layers.size());
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        API_AttributeIndex index = 0;
        if (createBuildingMaterial(layers[layer], german, index)) {
            materials.push_back(layerMaterial{layer, index});
        }
    }
    return materials;
}
