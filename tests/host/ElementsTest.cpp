// Walls, slabs and roofs: defaults, creation and its checks, reading back,
// lists, quantities, classification, categories and the selection.
#include <cmath>
#include <cstring>

#include "APIErrors.h"
#include "ApiHelpers.h"
#include "InProcessAddon.h"
#include "Memory.hpp"

using namespace hosttest;

namespace {

class ElementsTest : public BoundHostTest {
protected:
    // Creates a material and a composite with two skins of that material in one step, and returns
    // the composite's index. It uses EXPECT, not ASSERT, because a fatal assertion cannot return a
    // value from a helper.
    API_AttributeIndex makeComposite() {
        API_AttributeIndex material = 0;
        API_AttributeIndex composite = 0;
        EXPECT_EQ(inStep([&] {
                      createAttribute(API_BuildingMaterialID, "Skin", &material);
                      return createComposite("Two skins", {material, material}, &composite);
                  }),
                  NoError);
        return composite;
    }
};

// A closed 2 by 2 outline whose last point repeats the first, giving area 4 and perimeter 8 in the
// slab quantities below.
const std::vector<API_Coord> square = {{2.0, 3.0}, {2.0, 1.0}, {0.0, 1.0}, {0.0, 3.0}, {2.0, 3.0}};

// Wall, slab and roof each get defaults with their type kept. The wall defaults to height 3.0 and
// a basic structure. A column answers APIERR_BADID and a null element answers APIERR_BADPARS.
TEST_F(ElementsTest, DefaultsAreTheHostsPerType) {
    for (API_ElemTypeID type : {API_WallID, API_SlabID, API_RoofID}) {
        API_Element element;
        BNClear(element);
        element.header.typeID = type;
        ASSERT_EQ(ACAPI_Element_GetDefaults(&element, nullptr), NoError) << type;
        EXPECT_EQ(element.header.typeID, type);
    }
    API_Element wall;
    BNClear(wall);
    wall.header.typeID = API_WallID;
    ACAPI_Element_GetDefaults(&wall, nullptr);
    EXPECT_EQ(wall.wall.height, 3.0);
    EXPECT_EQ(wall.wall.modelElemStructureType, API_BasicStructure);

    API_Element other;
    BNClear(other);
    other.header.typeID = API_ColumnID;
    EXPECT_EQ(ACAPI_Element_GetDefaults(&other, nullptr), APIERR_BADID);
    EXPECT_EQ(ACAPI_Element_GetDefaults(nullptr, nullptr), APIERR_BADPARS);
}

TEST_F(ElementsTest, AWallOfACompositeIsCreatedAndReadBack) {
    const API_AttributeIndex composite = makeComposite();
    API_Element wall;
    BNClear(wall);
    wall.header.typeID = API_WallID;
    ACAPI_Element_GetDefaults(&wall, nullptr);
    wall.wall.begC = {1.0, 1.0};
    wall.wall.endC = {2.0, 1.0};
    wall.wall.modelElemStructureType = API_CompositeStructure;
    wall.wall.composite = composite;
    wall.wall.flipped = true;
    // The guid is written back into wall by the create call, which the read-back below depends on.
    ASSERT_EQ(inStep([&] { return ACAPI_Element_Create(&wall, nullptr); }), NoError);
    EXPECT_NE(wall.header.guid, APINULLGuid);

    API_Element read;
    BNClear(read);
    read.header.guid = wall.header.guid;
    ASSERT_EQ(ACAPI_Element_Get(&read), NoError);
    EXPECT_EQ(read.header.typeID, API_WallID);
    EXPECT_EQ(read.wall.composite, composite);
    EXPECT_EQ(read.wall.endC.x, 2.0);
    EXPECT_TRUE(read.wall.flipped);
}

// Each refusal has its own code: a zero-length wall, a missing composite index, a slab without its
// memo, an outline that does not close, an unsupported or nonexistent type, and a structure type
// outside the enum. The last check shows that none of them stored an element.
TEST_F(ElementsTest, CreationRefusesWhatTheModelCannotHold) {
    API_Element wall;
    BNClear(wall);
    wall.header.typeID = API_WallID;
    ACAPI_Element_GetDefaults(&wall, nullptr);
    wall.wall.begC = wall.wall.endC = {1.0, 1.0};
    EXPECT_EQ(inStep([&] { return ACAPI_Element_Create(&wall, nullptr); }), APIERR_BADPARS); // no length
    wall.wall.endC = {2.0, 1.0};
    wall.wall.modelElemStructureType = API_CompositeStructure;
    wall.wall.composite = 77;
    EXPECT_EQ(inStep([&] { return ACAPI_Element_Create(&wall, nullptr); }), APIERR_BADINDEX);

    API_Element slab;
    BNClear(slab);
    slab.header.typeID = API_SlabID;
    ACAPI_Element_GetDefaults(&slab, nullptr);
    // The counts ask for five points in one contour with no arcs, but no memo carries the points.
    slab.slab.poly = {5, 1, 0};
    EXPECT_EQ(inStep([&] { return ACAPI_Element_Create(&slab, nullptr); }), APIERR_BADPARS); // no memo
    // The last point does not repeat the first, so the outline is open and refused.
    const std::vector<API_Coord> open = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}};
    EXPECT_EQ(inStep([&] { return createSlab(open, nullptr); }), APIERR_BADPARS);

    API_Element column;
    BNClear(column);
    column.header.typeID = API_ColumnID;
    EXPECT_EQ(inStep([&] { return ACAPI_Element_Create(&column, nullptr); }), APIERR_BADID);
    // memcpy puts a value that matches no enumerator into the enum field without a cast.
    const Int32 garbage = 0x7fff1234; // no type at all
    std::memcpy(&column.header.typeID, &garbage, sizeof garbage);
    EXPECT_EQ(inStep([&] { return ACAPI_Element_Create(&column, nullptr); }), APIERR_BADID);
    EXPECT_EQ(ACAPI_Element_GetDefaults(&column, nullptr), APIERR_BADID);
    wall.wall.composite = 0;
    std::memcpy(&wall.wall.modelElemStructureType, &garbage, sizeof garbage);
    EXPECT_EQ(inStep([&] { return ACAPI_Element_Create(&wall, nullptr); }), APIERR_BADPARS);
    EXPECT_TRUE(host.project().elements.all().empty());
}

// The stored coords keep an unused slot 0 before the five points, hence 6 entries. pends[1] = 5
// marks where the only contour ends. coords[3] is the third point, {0.0, 1.0}.
TEST_F(ElementsTest, ASlabKeepsItsPolygonAndHasItsQuantities) {
    API_Guid slab = APINULLGuid;
    ASSERT_EQ(inStep([&] { return createSlab(square, &slab); }), NoError);
    const hostsim::StoredElement* stored = host.project().elements.find(slab);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->coords.size(), 6u);
    EXPECT_EQ(stored->coords[3].x, 0.0);
    EXPECT_EQ(stored->pends[1], 5);

    API_ElementQuantity quantity;
    BNClear(quantity);
    API_Quantities quantities{&quantity, nullptr, nullptr};
    API_QuantitiesMask mask;
    ACAPI_ELEMENT_QUANTITIES_MASK_SETFULL(mask);
    const API_QuantityPar params{0.00001};
    ASSERT_EQ(ACAPI_Element_GetQuantities(slab, &params, &quantities, &mask), NoError);
    EXPECT_DOUBLE_EQ(quantity.slab.topSurface, 4.0);
    EXPECT_DOUBLE_EQ(quantity.slab.perimeter, 8.0);
    // Volume is the top area 4 times the expected slab thickness of 0.3.
    EXPECT_DOUBLE_EQ(quantity.slab.volume, 4.0 * 0.3);
}

// The mask is cleared, then only length is asked for. The wall runs from the default start to {4,
// 0}, giving length 4. Volume stays at the cleared 0, while the skin list still gets the
// composite's two skins.
TEST_F(ElementsTest, QuantitiesOfAWallFollowItsCompositeAndTheMask) {
    const API_AttributeIndex composite = makeComposite();
    API_Element wall;
    BNClear(wall);
    wall.header.typeID = API_WallID;
    ACAPI_Element_GetDefaults(&wall, nullptr);
    wall.wall.endC = {4.0, 0.0};
    wall.wall.modelElemStructureType = API_CompositeStructure;
    wall.wall.composite = composite;
    ASSERT_EQ(inStep([&] { return ACAPI_Element_Create(&wall, nullptr); }), NoError);

    API_ElementQuantity quantity;
    BNClear(quantity);
    GS::Array<API_CompositeQuantity> skins;
    API_Quantities quantities{&quantity, &skins, nullptr};
    API_QuantitiesMask mask;
    ACAPI_ELEMENT_QUANTITIES_MASK_CLEAR(mask);
    mask.elements.wall.length = 1.0; // any set byte asks for the field
    const API_QuantityPar params{0.00001};
    ASSERT_EQ(ACAPI_Element_GetQuantities(wall.header.guid, &params, &quantities, &mask), NoError);
    EXPECT_DOUBLE_EQ(quantity.wall.length, 4.0);
    EXPECT_EQ(quantity.wall.volume, 0.0); // not asked for
    EXPECT_EQ(skins.GetSize(), 2u);

    // A null guid answers APIERR_BADID and null parameters answer APIERR_BADPARS.
    EXPECT_EQ(ACAPI_Element_GetQuantities(APINULLGuid, &params, &quantities, &mask), APIERR_BADID);
    EXPECT_EQ(ACAPI_Element_GetQuantities(wall.header.guid, nullptr, &quantities, &mask), APIERR_BADPARS);
}

// A plane roof needs its roofClass set before defaults are fetched. The memo arrays are 1-based,
// so six coords hold five corners, and pends[1] = 5 closes the single contour. The slope is one
// degree in radians, and the stored record must keep it exactly.
TEST_F(ElementsTest, APlaneRoofOverItsPolygon) {
    API_Element roof;
    BNClear(roof);
    roof.header.typeID = API_RoofID;
    roof.roof.roofClass = API_PlaneRoofID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&roof, nullptr), NoError);
    roof.roof.u.planeRoof.poly = {5, 1, 0};
    roof.roof.u.planeRoof.baseLine = {{2.0, 2.0}, {0.0, 0.0}};
    roof.roof.u.planeRoof.angle = 0.017453292519943295;
    API_ElementMemo memo;
    BNClear(memo);
    memo.coords = reinterpret_cast<API_Coord**>(BMAllocateHandle(6 * sizeof(API_Coord), ALLOCATE_CLEAR, 0));
    memo.pends = reinterpret_cast<Int32**>(BMAllocateHandle(2 * sizeof(Int32), ALLOCATE_CLEAR, 0));
    const API_Coord corners[] = {{2, 2}, {2, 0}, {0, 0}, {0, 2}, {2, 2}};
    for (int i = 0; i < 5; ++i) {
        (*memo.coords)[i + 1] = corners[i];
    }
    (*memo.pends)[1] = 5;
    ASSERT_EQ(inStep([&] { return ACAPI_Element_Create(&roof, &memo); }), NoError);
    // The memo handles belong to the caller and are released once the create call has returned.
    ACAPI_DisposeElemMemoHdls(&memo);
    const hostsim::StoredElement* stored = host.project().elements.find(roof.header.guid);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->record.roof.u.planeRoof.angle, 0.017453292519943295);
}

// Lists filter by type, and API_ZombieElemID returns every element. A null output list answers
// APIERR_BADPARS, and an element whose guid was never set answers APIERR_BADID.
TEST_F(ElementsTest, ElementListsByType) {
    API_Guid wall;
    API_Guid slab;
    ASSERT_EQ(inStep([&] {
                  createWall(&wall);
                  return createSlab(square, &slab);
              }),
              NoError);
    GS::Array<API_Guid> walls;
    ASSERT_EQ(ACAPI_Element_GetElemList(API_WallID, &walls), NoError);
    EXPECT_EQ(walls, GS::Array<API_Guid>({wall}));
    GS::Array<API_Guid> roofs;
    ASSERT_EQ(ACAPI_Element_GetElemList(API_RoofID, &roofs), NoError);
    EXPECT_TRUE(roofs.IsEmpty());
    GS::Array<API_Guid> all;
    ASSERT_EQ(ACAPI_Element_GetElemList(API_ZombieElemID, &all), NoError);
    EXPECT_EQ(all.GetSize(), 2u);
    EXPECT_EQ(ACAPI_Element_GetElemList(API_WallID, nullptr), APIERR_BADPARS);

    API_Element unknown;
    BNClear(unknown);
    EXPECT_EQ(ACAPI_Element_Get(&unknown), APIERR_BADID);
}

// A new wall gets exactly one (system, item) pair, whose item is named "Wall" in that same system.
// Every category reported by the database gives it a named value, while a category the host never
// listed answers APIERR_BADID.
TEST_F(ElementsTest, ANewElementIsClassifiedAndCategorisedByItsType) {
    API_Guid wall;
    ASSERT_EQ(inStep([&] { return createWall(&wall); }), NoError);
    GS::Array<GS::Pair<API_Guid, API_Guid>> pairs;
    ASSERT_EQ(ACAPI_Element_GetClassificationItems(wall, pairs), NoError);
    ASSERT_EQ(pairs.GetSize(), 1u);
    const hostsim::ClassificationItem* item = host.project().classifications.findItem(pairs[0].second);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "Wall");
    EXPECT_EQ(item->system, pairs[0].first);
    EXPECT_EQ(ACAPI_Element_GetClassificationItems(APINULLGuid, pairs), APIERR_BADID);

    GS::Array<API_ElemCategory> categories;
    ASSERT_EQ(ACAPI_Database(APIDb_GetElementCategoriesID, &categories), NoError);
    ASSERT_FALSE(categories.IsEmpty());
    for (const API_ElemCategory& category : categories) {
        API_ElemCategoryValue value;
        EXPECT_EQ(ACAPI_Element_GetCategoryValue(wall, category, value), NoError);
        EXPECT_EQ(value.category.guid, category.guid);
        EXPECT_FALSE(value.name.IsEmpty());
    }
    API_ElemCategory unknown;
    API_ElemCategoryValue value;
    EXPECT_EQ(ACAPI_Element_GetCategoryValue(wall, unknown, value), APIERR_BADID);
}

// Even an empty selection fills the record and allocates marquee.coords, so the caller must
// release that handle after every call. With a selection, the order set on the host is the order
// returned.
TEST_F(ElementsTest, TheSelectionRecordIsFilledOnEveryAnswer) {
    API_SelectionInfo info;
    BNClear(info);
    GS::Array<API_Neig> neigs;
    EXPECT_EQ(ACAPI_Selection_Get(&info, &neigs, true), APIERR_NOSEL);
    EXPECT_EQ(info.typeID, API_SelEmpty);
    EXPECT_NE(info.marquee.coords, nullptr);
    BMKillHandle(reinterpret_cast<GSHandle*>(&info.marquee.coords));

    API_Guid first;
    API_Guid second;
    ASSERT_EQ(inStep([&] {
                  createWall(&first);
                  return createWall(&second, 2.0);
              }),
              NoError);
    // Setting the host's selection directly bypasses the API, with second deliberately ahead of
    // first.
    host.selection() = {second, first};
    ASSERT_EQ(ACAPI_Selection_Get(&info, &neigs, true), NoError);
    EXPECT_EQ(info.typeID, API_SelOfElements);
    EXPECT_EQ(info.sel_nElem, 2);
    ASSERT_EQ(neigs.GetSize(), 2u);
    EXPECT_EQ(neigs[0].guid, second);
    EXPECT_EQ(neigs[0].neigID, APINeig_Wall);
    BMKillHandle(reinterpret_cast<GSHandle*>(&info.marquee.coords));

    // An element that an undo took away is no longer selected.
    ASSERT_TRUE(host.undo());
    EXPECT_EQ(ACAPI_Selection_Get(&info, &neigs, true), APIERR_NOSEL);
    BMKillHandle(reinterpret_cast<GSHandle*>(&info.marquee.coords));
}

// The expected language is "INT" and the main version 23. A null output answers APIERR_BADPARS.
// The priority conversion is expected to turn 8 into 16.
TEST_F(ElementsTest, TheApplicationInformationCarriesTheLanguage) {
    API_ServerApplicationInfo info;
    ASSERT_EQ(ACAPI_Environment(APIEnv_ApplicationID, &info), NoError);
    EXPECT_EQ(info.language.ToUTF8(), "INT");
    EXPECT_EQ(info.mainVersion, 23);
    EXPECT_EQ(ACAPI_Environment(APIEnv_ApplicationID, nullptr), APIERR_BADPARS);

    Int32 uiPriority = 8;
    Int32 elementPriority = 0;
    ASSERT_EQ(ACAPI_Goodies(APIAny_UI2ElemPriorityID, &uiPriority, &elementPriority), NoError);
    EXPECT_EQ(elementPriority, 16);
}

} // namespace
