// Walls, slabs and roofs: defaults, creation, reading, lists.
#include <cmath>
#include <cstring>

#include "ApiCall.h"
#include "ApiSlots.h"
#include "Memory.hpp"
#include "RawEnum.h"
#include "model/GuidOrder.h"

namespace hostsim {
namespace api {
namespace {

bool finite(const API_Coord& c) {
    // NaN or infinity in either ordinate fails.
    return std::isfinite(c.x) && std::isfinite(c.y);
}

// The memo's polygon as the host keeps it: every table as long as the counts
// say, the contours closed, each sub-polygon ending where pends says.
GSErrCode takePolygon(const API_Polygon& poly, const API_ElementMemo* memo, StoredElement& element) {
    // At least 4 coordinates and one sub-polygon are needed, because the smallest contour is a
    // triangle plus its closing repeat.
    if (memo == nullptr || poly.nCoords < 4 || poly.nSubPolys < 1 || poly.nArcs < 0 ||
        memo->coords == nullptr || memo->pends == nullptr) {
        return APIERR_BADPARS;
    }
    // The tables count from 1. Slot 0 of coords and pends is copied but never checked, hence the
    // +1 on both sizes; arcs have no such slot.
    const std::size_t coordCount = static_cast<std::size_t>(poly.nCoords) + 1;
    const std::size_t pendCount = static_cast<std::size_t>(poly.nSubPolys) + 1;
    const std::size_t arcCount = static_cast<std::size_t>(poly.nArcs);
    // A handle must be non-null and at least as large as the counts need. A larger handle is
    // accepted, and only the counted part is copied.
    auto holds = [](const void* handle, std::size_t bytes) {
        return handle != nullptr &&
               static_cast<std::size_t>(BMGetHandleSize(static_cast<GSConstHandle>(handle))) >= bytes;
    };
    if (!holds(memo->coords, coordCount * sizeof(API_Coord)) ||
        !holds(memo->pends, pendCount * sizeof(Int32)) ||
        (arcCount > 0 && !holds(memo->parcs, arcCount * sizeof(API_PolyArc)))) {
        return APIERR_BADPARS;
    }
    // Copying happens before validation, so a failed check can leave partial tables in element.
    // elementCreate then drops its local StoredElement, so nothing is kept.
    element.coords.assign(*memo->coords, *memo->coords + coordCount);
    element.pends.assign(*memo->pends, *memo->pends + pendCount);
    if (arcCount > 0) {
        element.arcs.assign(*memo->parcs, *memo->parcs + arcCount);
    }
    // Worked example: a square as one contour has nCoords 5 (four corners plus the repeat),
    // nSubPolys 1 and pends[1] 5. Then begin 1 and end 5 pass, since 5 >= 1+3, and coords[1] must
    // equal coords[5].
    Int32 begin = 1;
    for (std::size_t sub = 1; sub < pendCount; ++sub) {
        const Int32 end = element.pends[sub];
        // end < begin + 3 rejects a contour with fewer than four points, the repeat included. end
        // > nCoords keeps the index inside the copied table.
        if (end < begin + 3 || end > poly.nCoords) {
            return APIERR_BADPARS;
        }
        const API_Coord& first = element.coords[static_cast<std::size_t>(begin)];
        const API_Coord& last = element.coords[static_cast<std::size_t>(end)];
        if (first.x != last.x || first.y != last.y) {
            return APIERR_BADPARS; // a contour ends where it began
        }
        begin = end + 1;
    }
    // With the loop, this makes the last sub-polygon end exactly at nCoords, so no coordinate is
    // left over.
    if (element.pends.back() != poly.nCoords) {
        return APIERR_BADPARS;
    }
    // Slot 0 is skipped, matching the 1-based tables.
    for (std::size_t i = 1; i < coordCount; ++i) {
        if (!finite(element.coords[i])) {
            return APIERR_BADPARS;
        }
    }
    return NoError;
}

// A structure the host knows; a composite one must name an existing composite.
GSErrCode checkStructure(const API_ModelElemStructureType& structure, API_AttributeIndex composite,
                         const AttributeSet& attributes) {
    // The structure is compared as an integer, so a value outside Basic..Profile is
    // APIERR_BADPARS. Only a composite structure looks up its index among the API_CompWallID
    // attributes, and a missing one is APIERR_BADINDEX.
    const Int32 kind = rawValue(structure);
    if (kind < API_BasicStructure || kind > API_ProfileStructure) {
        return APIERR_BADPARS;
    }
    if (kind == API_CompositeStructure && attributes.find(API_CompWallID, composite) == nullptr) {
        return APIERR_BADINDEX;
    }
    return NoError;
}

// The element type of a record, when it is one the host models.
bool modelledType(const API_Element& element, API_ElemTypeID& type) {
    // Any other type leaves type untouched and returns false, which the callers turn into
    // APIERR_BADID.
    const Int32 raw = rawValue(element.header.typeID);
    if (raw != API_WallID && raw != API_SlabID && raw != API_RoofID) {
        return false;
    }
    type = static_cast<API_ElemTypeID>(raw);
    return true;
}

GSErrCode takeWall(const API_Element& record, const AttributeSet& attributes) {
    const API_WallType& wall = record.wall;
    // Both ends must be finite and must differ. A wall takes no memo, so nothing beyond its record
    // is stored.
    if (!finite(wall.begC) || !finite(wall.endC) ||
        (wall.begC.x == wall.endC.x && wall.begC.y == wall.endC.y)) {
        return APIERR_BADPARS; // a wall needs a length
    }
    return checkStructure(wall.modelElemStructureType, wall.composite, attributes);
}

GSErrCode takeSlab(const API_Element& record, const API_ElementMemo* memo, const AttributeSet& attributes,
                   StoredElement& element) {
    if (const GSErrCode structureError =
            checkStructure(record.slab.modelElemStructureType, record.slab.composite, attributes)) {
        return structureError;
    }
    return takePolygon(record.slab.poly, memo, element);
}

GSErrCode takeRoof(const API_Element& record, const API_ElementMemo* memo, const AttributeSet& attributes,
                   StoredElement& element) {
    const API_RoofType& roof = record.roof;
    // Every non-plane class is refused before anything else is checked. A plane roof then passes
    // the structure check, a finite angle, and a base line of two finite, distinct points, and
    // only then its polygon.
    if (rawValue(roof.roofClass) != API_PlaneRoofID) {
        return APIERR_NOTSUPPORTED; // the simulated host models plane roofs only
    }
    if (const GSErrCode structureError =
            checkStructure(roof.shellBase.modelElemStructureType, roof.shellBase.composite, attributes)) {
        return structureError;
    }
    const API_PlaneRoofData& plane = roof.u.planeRoof;
    if (!std::isfinite(plane.angle) || !finite(plane.baseLine.c1) || !finite(plane.baseLine.c2) ||
        (plane.baseLine.c1.x == plane.baseLine.c2.x && plane.baseLine.c1.y == plane.baseLine.c2.y)) {
        return APIERR_BADPARS;
    }
    return takePolygon(plane.poly, memo, element);
}

void classify(Project& project, StoredElement& element) {
    // A new element gets its type's default classification item, if there is one. It also gets
    // each category's first value; a category without values leaves no entry.
    if (const ClassificationItem* item = project.classifications.defaultItem(element.type())) {
        element.classifications.emplace_back(item->system, item->guid);
    }
    for (const Category& category : project.categories.all()) {
        if (!category.values.empty()) {
            element.categoryValues[category.guid] = category.values.front().guid;
        }
    }
}

} // namespace

GSErrCode elementGetDefaults(API_Element* element, API_ElementMemo* memo) {
    const ApiCall call("ACAPI_Element_GetDefaults");
    if (call.status() != NoError) {
        return call.status();
    }
    if (element == nullptr) {
        return APIERR_BADPARS;
    }
    // type stays API_ZombieElemID only on the path where modelledType fails, and that path returns
    // at once.
    API_ElemTypeID type = API_ZombieElemID;
    if (!modelledType(*element, type)) {
        return APIERR_BADID;
    }
    const API_ElemVariationID variation = element->header.variationID;
    // A roof's class is the caller's choice; its bytes are kept as they are.
    const Int32 roofClass = rawValue(element->roof.roofClass);
    *element = *call.host().project().elements.defaults(type);
    element->header.variationID = variation;
    if (type == API_RoofID) {
        std::memcpy(&element->roof.roofClass, &roofClass, sizeof roofClass);
    }
    if (memo != nullptr) {
        // The defaults of these types have no polygon: the memo holds no tables.
        std::memset(memo, 0, sizeof *memo);
    }
    return NoError;
}

GSErrCode elementCreate(API_Element* element, API_ElementMemo* memo) {
    const ApiCall call("ACAPI_Element_Create");
    if (call.status() != NoError) {
        return call.status();
    }
    if (element == nullptr) {
        return APIERR_BADPARS;
    }
    API_ElemTypeID type = API_ZombieElemID;
    if (!modelledType(*element, type)) {
        return APIERR_BADID;
    }
    // The type check runs before the step check, so an unknown type is APIERR_BADID even outside a
    // step. Geometry is checked only inside a step.
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    StoredElement stored;
    // A copy of the caller's record is taken. Its guid is later replaced by one from the host, so
    // a stored element never keeps a caller-chosen guid.
    stored.record = *element;
    GSErrCode error = NoError;
    switch (type) {
    case API_WallID:
        error = takeWall(*element, project.attributes);
        break;
    case API_SlabID:
        error = takeSlab(*element, memo, project.attributes, stored);
        break;
    default:
        // Only roofs reach here, because modelledType admits just three types.
        error = takeRoof(*element, memo, project.attributes, stored);
        break;
    }
    if (error != NoError) {
        return error;
    }
    stored.record.header.guid = call.host().guids().next();
    classify(project, stored);
    const StoredElement& created = project.elements.add(stored);
    project.touch();
    // Only the new guid is written back to the caller's record; classifications and category
    // values stay in the project.
    element->header.guid = created.guid();
    return NoError;
}

// The mask is ignored. The whole stored record replaces *element, whose guid alone selects the
// element.
GSErrCode elementGet(API_Element* element, UInt32 /*mask*/) {
    const ApiCall call("ACAPI_Element_Get");
    if (call.status() != NoError) {
        return call.status();
    }
    if (element == nullptr) {
        return APIERR_BADPARS;
    }
    const StoredElement* stored = call.host().project().elements.find(element->header.guid);
    if (stored == nullptr) {
        return APIERR_BADID;
    }
    *element = stored->record;
    return NoError;
}

GSErrCode elementGetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                             API_ElemFilterFlags /*filterBits*/, API_ElemVariationID /*variationID*/,
                             const API_Guid& /*renovationFilterGuid*/) {
    const ApiCall call("ACAPI_Element_GetElemList");
    if (call.status() != NoError) {
        return call.status();
    }
    // Any type below API_ZombieElemID is APIERR_BADPARS. The filter, variation and renovation
    // arguments are not read.
    if (elemList == nullptr || typeID < API_ZombieElemID) {
        return APIERR_BADPARS;
    }
    // Every element of the simulated project is on a shown layer and not
    // renovated, so no filter leaves any out. Type 0 asks for all.
    elemList->Clear();
    for (const StoredElement& element : call.host().project().elements.all()) {
        if (typeID == API_ZombieElemID || element.type() == typeID) {
            elemList->Push(element.guid());
        }
    }
    return NoError;
}

} // namespace api
} // namespace hostsim
