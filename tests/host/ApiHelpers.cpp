/*
 * Implements the test helpers that create project content. Each helper starts from a zeroed API
 * record and fills only what it needs. It calls the host's create function, then copies the index
 * or guid the host wrote back through an optional out pointer, even when the call failed. The
 * composite and slab builders allocate handle tables with BMAllocateHandle and dispose of them
 * right after the create call.
 */
#include "ApiHelpers.h"

#include <cstring>

#include "Memory.hpp"

namespace hosttest {

GSErrCode createAttribute(API_AttrTypeID type, const std::string& name, API_AttributeIndex* index) {
    API_Attribute attribute;
    // BNClear zeroes every field the helper does not set.
    BNClear(attribute);
    attribute.header.typeID = type;
    GS::UniString text(name.c_str(), CC_UTF8);
    // text is a local variable, so the host may read this pointer only during the create call
    // below.
    attribute.header.uniStringNamePtr = &text;
    const GSErrCode error = ACAPI_Attribute_Create(&attribute, nullptr);
    // The index is written even on error. For APIERR_ATTREXIST this hands back the index of the
    // attribute that already exists, and AttributesTest relies on that.
    if (index != nullptr) {
        *index = attribute.header.index;
    }
    return error;
}

GSErrCode createComposite(const std::string& name, const std::vector<API_AttributeIndex>& materials,
                          API_AttributeIndex* index) {
    const std::size_t n = materials.size();
    API_Attribute attribute;
    BNClear(attribute);
    attribute.header.typeID = API_CompWallID;
    attribute.header.flags = APICWall_ForWall;
    GS::UniString text(name.c_str(), CC_UTF8);
    attribute.header.uniStringNamePtr = &text;
    attribute.compWall.nComps = static_cast<short>(n);
    // The total is 0.1 per skin and matches each skin's fillThick, so three skins give 0.3.
    attribute.compWall.totalThick = 0.1 * static_cast<double>(n);

    API_AttributeDefExt defs;
    BNClear(defs);
    defs.cwallSkinItems = reinterpret_cast<API_CWallSkinType**>(
        BMAllocateHandle(static_cast<GSSize>(n * sizeof(API_CWallSkinType)), ALLOCATE_CLEAR, 0));
    // There is one line entry per skin boundary, n + 1 in all; three skins give four lines.
    defs.cwallLineItems = reinterpret_cast<API_CWallLineType**>(
        BMAllocateHandle(static_cast<GSSize>((n + 1) * sizeof(API_CWallLineType)), ALLOCATE_CLEAR, 0));
    for (std::size_t i = 0; i < n; ++i) {
        (*defs.cwallSkinItems)[i].buildingMaterial = materials[i];
        (*defs.cwallSkinItems)[i].framePen = 1;
        (*defs.cwallSkinItems)[i].flagBits = 1;
        (*defs.cwallSkinItems)[i].fillThick = 0.1;
    }
    for (std::size_t i = 0; i <= n; ++i) {
        (*defs.cwallLineItems)[i].ltypeInd = 1;
        (*defs.cwallLineItems)[i].linePen = 1;
    }
    const GSErrCode error = ACAPI_Attribute_CreateExt(&attribute, &defs);
    // The tables are freed whether or not the create call succeeded.
    ACAPI_DisposeAttrDefsHdlsExt(&defs);
    if (index != nullptr) {
        *index = attribute.header.index;
    }
    return error;
}

GSErrCode createWall(API_Guid* guid, double length) {
    API_Element element;
    BNClear(element);
    element.header.typeID = API_WallID;
    // Defaults come from the host first, so only the two end points differ from the default wall.
    const GSErrCode defaults = ACAPI_Element_GetDefaults(&element, nullptr);
    if (defaults != NoError) {
        return defaults;
    }
    element.wall.begC = API_Coord{0.0, 0.0};
    element.wall.endC = API_Coord{length, 0.0};
    const GSErrCode error = ACAPI_Element_Create(&element, nullptr);
    if (guid != nullptr) {
        *guid = element.header.guid;
    }
    return error;
}

GSErrCode createSlab(const std::vector<API_Coord>& contour, API_Guid* guid) {
    API_Element element;
    BNClear(element);
    element.header.typeID = API_SlabID;
    const GSErrCode defaults = ACAPI_Element_GetDefaults(&element, nullptr);
    if (defaults != NoError) {
        return defaults;
    }
    const Int32 count = static_cast<Int32>(contour.size());
    // The polygon has contour.size() points, one sub-polygon and no arcs.
    element.slab.poly = API_Polygon{count, 1, 0};
    API_ElementMemo memo;
    BNClear(memo);
    memo.coords = reinterpret_cast<API_Coord**>(
        BMAllocateHandle(static_cast<GSSize>((contour.size() + 1) * sizeof(API_Coord)), ALLOCATE_CLEAR, 0));
    // pends[1] holds the last coordinate index of the only sub-polygon. For a closed square given
    // as five points, coords[1..5] are filled and pends[1] is 5.
    memo.pends = reinterpret_cast<Int32**>(BMAllocateHandle(2 * sizeof(Int32), ALLOCATE_CLEAR, 0));
    // A zero-size table stands for "no arcs".
    memo.parcs = reinterpret_cast<API_PolyArc**>(BMAllocateHandle(0, ALLOCATE_CLEAR, 0));
    for (std::size_t i = 0; i < contour.size(); ++i) {
        (*memo.coords)[i + 1] = contour[i];
    }
    (*memo.pends)[1] = count;
    const GSErrCode error = ACAPI_Element_Create(&element, &memo);
    ACAPI_DisposeElemMemoHdls(&memo);
    if (guid != nullptr) {
        *guid = element.header.guid;
    }
    return error;
}

} // namespace hosttest
