/*
 * Places one element carrying a given composite. A wall comes from the host's defaults with fixed
 * end points; a slab or roof comes from the defaults with a fixed 2 by 2 square contour. Slabs and
 * roofs need polygon tables, which are sized from the polygon counts, allocated into an owning
 * memo, filled with the contour and passed to the create call. The memo frees those tables on
 * every return. Each placer answers the null guid on failure, and createElement passes that on.
 */
#include "ElementPlacement.h"

#include "ACAPinc.h"
#include "APICommon.h"
#include "HostGuards.h"
#include "Memory.hpp"

namespace {

// One contour, counted from 1 as the host's polygon tables are; point 5 closes it.
struct contour {
    API_Coord points[5];
};

// Both contours are 2 by 2 squares: the slab's spans (0,1) to (2,3), the roof's (0,0) to (2,2).
const contour slabContour = {{{2.0, 3.0}, {2.0, 1.0}, {0.0, 1.0}, {0.0, 3.0}, {2.0, 3.0}}};
const contour roofContour = {{{2.0, 2.0}, {2.0, 0.0}, {0.0, 0.0}, {0.0, 2.0}, {2.0, 2.0}}};
const double roofSlope = 0.017453292519943295; // one degree

void setPolygonCounts(API_Polygon& poly) {
    poly.nCoords = 5;
    poly.nSubPolys = 1;
    poly.nArcs = 0;
}

// Answers false, with whatever was allocated left in the memo, when a table cannot be had.
bool allocatePolygon(const API_Polygon& poly, API_ElementMemo& memo) {
    // Each counted table has one entry more than its count because entry 0 is unused. Five points
    // take six coordinates, one subpolygon takes two ends, and no arcs take an empty table.
    memo.coords = reinterpret_cast<API_Coord**>(
        BMAllocateHandle(static_cast<GSSize>((poly.nCoords + 1) * sizeof(API_Coord)), ALLOCATE_CLEAR, 0));
    memo.pends = reinterpret_cast<Int32**>(
        BMAllocateHandle(static_cast<GSSize>((poly.nSubPolys + 1) * sizeof(Int32)), ALLOCATE_CLEAR, 0));
    memo.parcs = reinterpret_cast<API_PolyArc**>(
        BMAllocateHandle(static_cast<GSSize>(poly.nArcs * sizeof(API_PolyArc)), ALLOCATE_CLEAR, 0));
    // The caller's ownedMemo frees the tables that were allocated, whichever of them failed.
    return memo.coords != nullptr && memo.pends != nullptr && memo.parcs != nullptr;
}

void fillPolygon(const contour& shape, API_ElementMemo& memo) {
    // Points go to entries 1 to 5, and the single subpolygon's end is recorded as point 5, the
    // repeated first point that closes it.
    for (int i = 0; i < 5; ++i) {
        (*memo.coords)[i + 1] = shape.points[i];
    }
    (*memo.pends)[1] = 5;
}

void logCreatedGuid(const API_Guid& guid) {
    WriteReport("Guid of the created ELEMENT IS: %s", APIGuid2GSGuid(guid).ToUniString().ToCStr().Get());
}

API_Guid placeWall(short compositeIndex) {
    API_Element element;
    BNFillMemory(&element, 0, sizeof(element));
    WriteReport("creating wall");
    element.header.typeID = API_WallID;
    // Unreadable defaults still leave a record the host can make a wall of.
    (void)ACAPI_Element_GetDefaults(&element, nullptr);
    // The wall runs one metre along y = 1, from x = 1 to x = 2.
    element.wall.begC = API_Coord{1.0, 1.0};
    element.wall.endC = API_Coord{2.0, 1.0};
    element.wall.composite = compositeIndex;
    element.wall.flipped = true;
    element.wall.modelElemStructureType = API_CompositeStructure;
    const GSErrCode err = ACAPI_Element_Create(&element, nullptr);
    if (err != NoError) {
        WriteReport("Wall create error %i", err);
        return APINULLGuid;
    }
    WriteReport("Wall created successfully");
    logCreatedGuid(element.header.guid);
    return element.header.guid;
}

API_Guid placeSlab(short compositeIndex) {
    API_Element element;
    WriteReport("Creating floor");
    WriteReport("floor comp id is %i", compositeIndex);
    BNFillMemory(&element, 0, sizeof(element));
    element.header.typeID = API_SlabID;
    // Unlike the wall, a slab is not attempted when its defaults cannot be read.
    if (ACAPI_Element_GetDefaults(&element, nullptr) != NoError) {
        WriteReport("ACAPI_Element_GetDefaults (slab)");
        return APINULLGuid;
    }
    kuImport::ownedMemo memo;
    // The counts must be set before allocatePolygon, which sizes the tables from them.
    setPolygonCounts(element.slab.poly);
    element.slab.composite = compositeIndex;
    element.slab.modelElemStructureType = API_CompositeStructure;
    if (!allocatePolygon(element.slab.poly, memo.memo)) {
        WriteReport("Not enough memory to create slab polygon data");
        return APINULLGuid;
    }
    fillPolygon(slabContour, memo.memo);
    const GSErrCode err = ACAPI_Element_Create(&element, &memo.memo);
    if (err != NoError) {
        WriteReport("floor create error %i", err);
        return APINULLGuid;
    }
    WriteReport("Floor created successfully");
    logCreatedGuid(element.header.guid);
    return element.header.guid;
}

API_Guid placeRoof(short compositeIndex) {
    API_Element element;
    BNFillMemory(&element, 0, sizeof(element));
    WriteReport("Creating roof!");
    element.header.typeID = API_RoofID;
    element.roof.roofClass = API_PlaneRoofID;
    if (ACAPI_Element_GetDefaults(&element, nullptr) != NoError) {
        WriteReport("ACAPI_Element_GetDefaults (roof)");
        return APINULLGuid;
    }
    kuImport::ownedMemo memo;
    // The polygon and base line belong to the plane-roof part of the record, while the composite
    // sits in the shell base.
    API_PlaneRoofData& planeRoof = element.roof.u.planeRoof;
    setPolygonCounts(planeRoof.poly);
    element.roof.shellBase.composite = compositeIndex;
    element.roof.shellBase.modelElemStructureType = API_CompositeStructure;
    if (!allocatePolygon(planeRoof.poly, memo.memo)) {
        WriteReport("Not enough memory to create roof polygon data");
        return APINULLGuid;
    }
    fillPolygon(roofContour, memo.memo);
    // The base line is the square's diagonal, from contour point 1 to contour point 3.
    planeRoof.baseLine.c1 = (*memo.memo.coords)[1];
    planeRoof.baseLine.c2 = (*memo.memo.coords)[3];
    planeRoof.angle = roofSlope;
    const GSErrCode err = ACAPI_Element_Create(&element, &memo.memo);
    if (err != NoError) {
        WriteReport("Roof create error %i", err);
        return APINULLGuid;
    }
    WriteReport("Roof created successfully");
    logCreatedGuid(element.header.guid);
    return element.header.guid;
}

} // namespace

API_Guid createElement(short compositeIndex,
                       std::string elementKind) { // NOLINT(performance-unnecessary-value-param)
    API_Guid guid = APINULLGuid;
    // Each known kind goes to its placer. A failed placement returns the null guid at once and
    // skips the report below.
    if (elementKind == "wall" || elementKind == "floor" || elementKind == "roof") {
        guid = elementKind == "wall"    ? placeWall(compositeIndex)
               : elementKind == "floor" ? placeSlab(compositeIndex)
                                        : placeRoof(compositeIndex);
        if (guid == APINULLGuid) {
            return guid;
        }
    }
    // An unknown kind places nothing and still writes this line, with 0.
    WriteReport("\"%i\" GUID ELEMENT CREATE IS: ", static_cast<Int32>(guid.time_low));
    return guid;
}
