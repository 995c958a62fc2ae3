/*
 * Exercises createComposite after createBuildingMaterials on a simulated host and inspects the
 * stored composite attribute. It checks the name, the use flag chosen by element kind, and one
 * skin per layer that has a material name. It also checks the line count, which is one above the
 * skin count, and a total thickness summed in double from float layer thicknesses. Failure cases
 * show that a duplicate name returns the host's code, and that an unreadable material count or too
 * many skins create no composite.
 */
#include "ImportHostFixture.h"

#include "BuildingMaterials.h"
#include "Composite.h"

namespace {

class CompositeTest : public ImportHostTest {
protected:
    compositeResult make(const std::vector<buildingMaterial>& layers, const std::string& name,
                         const std::string& kind = "wall") {
        compositeResult result;
        // Both calls run in one step, so the materials exist before createComposite refers to
        // them.
        inStep([&] {
            const std::vector<layerMaterial> materials = createBuildingMaterials(layers, false);
            result = createComposite(layers, materials, name, kind);
        });
        return result;
    }
};

TEST_F(CompositeTest, ThreeLayersGiveThreeSkinsFourLinesAndTheDoubleSum) {
    const std::vector<buildingMaterial> layers = {{"Plaster", 0.015f, "", "Finish"},
                                                  {"Brick", 0.001f, "", "Structure"},
                                                  {"Wool", 0.12f, "", "Thermal"}};
    // Recorded beforehand so the expected materialCount allows for materials the project already
    // holds: that number plus the three new ones.
    const Int32 materialsBefore = project().attributes.count(API_BuildingMaterialID);
    const compositeResult result = make(layers, "Wall 1");
    ASSERT_EQ(result.state, compositeState::created);
    EXPECT_EQ(result.materialCount, materialsBefore + 3);
    const hostsim::StoredAttribute* composite = project().attributes.find(API_CompWallID, result.index);
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->name, "Wall 1");
    EXPECT_EQ(composite->flags, static_cast<GSFlags>(APICWall_ForWall));
    // Each float is widened before summing: 0.001f becomes 0.0010000000474974513, so the total
    // differs from the sum of the double literals, as the next check confirms.
    const double expected = double(0.015f) + double(0.001f) + double(0.12f);
    EXPECT_EQ(composite->totalThickness, expected);
    EXPECT_NE(composite->totalThickness, 0.015 + 0.001 + 0.12);
    ASSERT_EQ(composite->skins.size(), 3u);
    const char* names[] = {"Plaster", "Brick", "Wool"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(composite->skins[i].buildingMaterial, attribute(API_BuildingMaterialID, names[i])->index);
        EXPECT_EQ(composite->skins[i].framePen, 1);
        EXPECT_EQ(composite->skins[i].flagBits, 1);
        EXPECT_EQ(composite->skins[i].fillThick, double(layers[i].thickness));
        EXPECT_TRUE(logged("material id is " + std::to_string(composite->skins[i].buildingMaterial)));
    }
    EXPECT_EQ(composite->skins[1].fillThick, 0.0010000000474974513);
    // Three skins give four lines; the gap case below gives two skins and three lines, so the
    // count is always skins plus one here.
    ASSERT_EQ(composite->lines.size(), 4u);
    for (const API_CWallLineType& line : composite->lines) {
        EXPECT_EQ(line.ltypeInd, 1);
        EXPECT_EQ(line.linePen, 1);
    }
    EXPECT_TRUE(logged("we have elements!"));
}

TEST_F(CompositeTest, TheElementKindDecidesTheUse) {
    const std::vector<buildingMaterial> layers = {{"Brick", 0.2f, "", "Structure"}};
    EXPECT_EQ(project().attributes.find(API_CompWallID, make(layers, "A", "floor").index)->flags,
              static_cast<GSFlags>(APICWall_ForSlab));
    EXPECT_EQ(project().attributes.find(API_CompWallID, make(layers, "B", "roof").index)->flags,
              static_cast<GSFlags>(APICWall_ForRoof));
}

TEST_F(CompositeTest, ALayerWithoutMaterialIsLeftOut) {
    const std::vector<buildingMaterial> layers = {
        {"Brick", 0.2f, "", "Structure"}, {"", 0.5f, "", "Finish"}, {"Wool", 0.1f, "", "Thermal"}};
    const compositeResult result = make(layers, "Gap");
    ASSERT_EQ(result.state, compositeState::created);
    const hostsim::StoredAttribute* composite = project().attributes.find(API_CompWallID, result.index);
    ASSERT_EQ(composite->skins.size(), 2u);
    EXPECT_EQ(composite->skins[0].buildingMaterial, attribute(API_BuildingMaterialID, "Brick")->index);
    EXPECT_EQ(composite->skins[1].buildingMaterial, attribute(API_BuildingMaterialID, "Wool")->index);
    EXPECT_EQ(composite->skins[1].fillThick, double(0.1f));
    EXPECT_EQ(composite->lines.size(), 3u);
    EXPECT_EQ(composite->totalThickness, double(0.2f) + double(0.1f));
}

TEST_F(CompositeTest, AnExistingNameIsRefusedWithTheHostsCode) {
    const std::vector<buildingMaterial> layers = {{"Brick", 0.2f, "", "Structure"}};
    make(layers, "Wall 1");
    const compositeResult again = make(layers, "Wall 1");
    // The second composite with the same name is refused, and the host's APIERR_ATTREXIST is
    // passed through in error.
    EXPECT_EQ(again.state, compositeState::createFailed);
    EXPECT_EQ(again.error, APIERR_ATTREXIST);
}

TEST_F(CompositeTest, AnUnreadableMaterialCountMakesNoComposite) {
    const Int32 composites = project().attributes.count(API_CompWallID);
    // With the material count unreadable, createComposite stops before creating anything, returns
    // noCount, and the composite count stays unchanged.
    host().injectFault("ACAPI_Attribute_GetNum", APIERR_GENERAL);
    const compositeResult result = make({{"Brick", 0.2f, "", "Structure"}}, "Wall 1");
    EXPECT_EQ(result.state, compositeState::noCount);
    EXPECT_TRUE(logged("Error get num!"));
    EXPECT_EQ(project().attributes.count(API_CompWallID), composites);
}

TEST_F(CompositeTest, MoreSkinsThanTheHostCountsMakeNoComposite) {
    // One layer over maxCompositeSkins, with materials built by hand so createBuildingMaterials is
    // bypassed and only the skin limit is tested.
    std::vector<buildingMaterial> layers(maxCompositeSkins + 1, buildingMaterial{"Brick", 0.1f, "", ""});
    std::vector<layerMaterial> materials;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        materials.push_back(layerMaterial{i, 1});
    }
    compositeResult result;
    inStep([&] { result = createComposite(layers, materials, "Huge", "wall"); });
    EXPECT_EQ(result.state, compositeState::tooManySkins);
    // tooManySkins is decided before any attribute is written, so the project still holds no
    // composite.
    EXPECT_EQ(project().attributes.count(API_CompWallID), 0);
}

} // namespace
