/*
 * Converts between the API's attribute records and the host's StoredAttribute for the four kinds
 * the host models. takeFields copies one record's type-specific values and flags into a stored
 * attribute, leaving the name, index and GUID to the caller. giveRecord goes the other way: it
 * clears the record and refills it from the stored attribute, while keeping the caller's own name
 * and description string objects and writing the texts into them. Text crosses between UniString
 * and UTF-8 and is cut to fit the fixed name field.
 */
#include "AttributeRecords.h"

#include <cstring>

#include "Texts.h"

namespace hostsim {
namespace api {

// Only fill types, composites, materials and building materials count; any other type answers
// false.
bool isModelledAttributeType(API_AttrTypeID type) {
    return type == API_FilltypeID || type == API_CompWallID || type == API_MaterialID ||
           type == API_BuildingMaterialID;
}

// The Unicode name wins when present; otherwise the fixed 8-bit field is read up to its terminator
// or its end.
std::string headerName(const API_Attr_Head& header) {
    if (header.uniStringNamePtr != nullptr) {
        return utf8(*header.uniStringNamePtr);
    }
    return fromField(header.name, sizeof header.name);
}

// Flags are copied for every type; materials and any unlisted type take nothing beyond them.
void takeFields(const API_Attribute& record, StoredAttribute& stored) {
    stored.flags = record.header.flags;
    switch (record.header.typeID) {
    case API_FilltypeID:
        stored.spacingX = record.filltype.hXSpac;
        stored.spacingY = record.filltype.hYSpac;
        stored.angle = record.filltype.hAngle;
        break;
    case API_CompWallID:
        stored.totalThickness = record.compWall.totalThick;
        break;
    case API_BuildingMaterialID: {
        const API_BuildingMaterialType& material = record.buildingMaterial;
        stored.connectionPriority = material.connPriority;
        stored.cutFill = material.cutFill;
        stored.cutFillPen = material.cutFillPen;
        stored.cutFillBackgroundPen = material.cutFillBackgroundPen;
        stored.cutSurface = material.cutMaterial;
        stored.thermalConductivity = material.thermalConductivity;
        stored.density = material.density;
        stored.heatCapacity = material.heatCapacity;
        stored.showUncutLines = material.showUncutLines;
        // A null description pointer is stored as an empty string.
        stored.description = material.description != nullptr ? utf8(*material.description) : std::string();
        break;
    }
    default:
        break;
    }
}

void giveRecord(const StoredAttribute& stored, API_Attribute& record) {
    // Both pointers are caller-owned and must be read before the memset below wipes them.
    GS::UniString* namePtr = record.header.uniStringNamePtr;
    GS::UniString* descriptionPtr =
        stored.type == API_BuildingMaterialID ? record.buildingMaterial.description : nullptr;

    // Clearing first leaves every field the switch below does not set at zero.
    std::memset(&record, 0, sizeof record);
    record.header.typeID = stored.type;
    record.header.index = stored.index;
    record.header.flags = stored.flags;
    record.header.guid = stored.guid;
    // The name is cut at a UTF-8 character boundary so that it and its terminator fit in the
    // field.
    toField(stored.name, record.header.name, sizeof record.header.name);
    record.header.uniStringNamePtr = namePtr;
    if (namePtr != nullptr) {
        *namePtr = uniString(stored.name);
    }

    switch (stored.type) {
    case API_FilltypeID:
        record.filltype.hXSpac = stored.spacingX;
        record.filltype.hYSpac = stored.spacingY;
        record.filltype.hAngle = stored.angle;
        // Only the number of fill lines is given here; the lines themselves are not written into
        // the record.
        record.filltype.linNumb = static_cast<Int32>(stored.fillLines.size());
        break;
    case API_CompWallID:
        record.compWall.totalThick = stored.totalThickness;
        // The skin count is narrowed to short from the size of the stored skins.
        record.compWall.nComps = static_cast<short>(stored.skins.size());
        break;
    case API_BuildingMaterialID: {
        API_BuildingMaterialType& material = record.buildingMaterial;
        material.connPriority = stored.connectionPriority;
        material.cutFill = stored.cutFill;
        material.cutFillPen = stored.cutFillPen;
        material.cutFillBackgroundPen = stored.cutFillBackgroundPen;
        material.cutMaterial = stored.cutSurface;
        material.thermalConductivity = stored.thermalConductivity;
        material.density = stored.density;
        material.heatCapacity = stored.heatCapacity;
        material.showUncutLines = stored.showUncutLines;
        material.description = descriptionPtr;
        if (descriptionPtr != nullptr) {
            *descriptionPtr = uniString(stored.description);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace api
} // namespace hostsim
