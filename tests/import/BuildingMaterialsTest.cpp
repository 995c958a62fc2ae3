/*
 * Checks createBuildingMaterials against the simulated import host. It makes one building material
 * per layer, takes the cut look from the layer's kind text and language, reuses a name that
 * already exists, skips refused layers, and behaves as shown under injected faults. The fixture's
 * create runs the call inside a step, because the host refuses changes made outside one. It
 * returns the pairs of layer number and attribute index that the call produced. lookOfLayerKind is
 * also checked on its own against a table of kind texts.
 */
#include "ImportHostFixture.h"

#include "BuildingMaterials.h"
#include "LayerKinds.h"

namespace {

class BuildingMaterialsTest : public ImportHostTest {
protected:
    // The lambda fills materials through its reference capture; the code inStep answers is not
    // looked at, so the tests judge the outcome only by the returned pairs and the stored
    // attributes.
    std::vector<layerMaterial> create(const std::vector<buildingMaterial>& layers, bool german = false) {
        std::vector<layerMaterial> materials;
        inStep([&] { materials = createBuildingMaterials(layers, german); });
        return materials;
    }
};

// Every test layer is 0.1 thick, and the aggregate order puts the description third and the kind
// fourth.
buildingMaterial layer(const std::string& name, const std::string& kind,
                       const std::string& description = "") {
    return buildingMaterial{name, 0.1f, description, kind};
}

// Only exact kind texts match a row: a lower-case first letter, a trailing space or carriage
// return, an empty text and a shortened kind all give the all-zero look, and for every listed kind
// the german flag picks different values.
TEST(LayerKindsTest, EveryKindHasItsRowAndAnyOtherTextTheNeutralOne) {
    struct Case {
        const char* kind;
        bool german;
        layerKindLook look;
    };
    const Case cases[] = {
        {"Substrate", false, {4, 1, 102, 99}},    {"Substrate", true, {4, 1, 94, 54}},
        {"Thermal", false, {5, 1, 117, 101}},     {"Thermal", true, {5, 1, 145, 156}},
        {"Finish", false, {8, 1, 0, 60}},         {"Finish", true, {8, 1, 0, 160}},
        {"Membrane Layer", false, {22, 1, 0, 3}}, {"Membrane Layer", true, {22, 1, 0, 10}},
        {"Structure", false, {17, 82, 0, 108}},   {"Structure", true, {74, 94, 0, 174}},
        {"structure", false, {0, 0, 0, 0}},       {"Structure ", true, {0, 0, 0, 0}},
        {"Structure\r", false, {0, 0, 0, 0}},     {"", false, {0, 0, 0, 0}},
        {"Membrane", true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const layerKindLook look = lookOfLayerKind(c.kind, c.german);
        EXPECT_EQ(look.cutFill, c.look.cutFill) << '"' << c.kind << "\" german " << c.german;
        EXPECT_EQ(look.cutFillPen, c.look.cutFillPen) << '"' << c.kind << "\" german " << c.german;
        EXPECT_EQ(look.cutFillBackgroundPen, c.look.cutFillBackgroundPen) << '"' << c.kind << '"';
        EXPECT_EQ(look.cutSurface, c.look.cutSurface) << '"' << c.kind << "\" german " << c.german;
    }
}

TEST_F(BuildingMaterialsTest, MakesOneMaterialPerLayerWithTheHostsPriorityAndTheKindsLook) {
    const std::vector<layerMaterial> materials =
        create({layer("Brick", "Structure"), layer("Wool", "Thermal")}, true);
    ASSERT_EQ(materials.size(), 2u);
    const hostsim::StoredAttribute* brick = attribute(API_BuildingMaterialID, "Brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(materials[0].layer, 0u);
    EXPECT_EQ(materials[0].index, brick->index);
    EXPECT_EQ(materials[1].layer, 1u);
    EXPECT_EQ(materials[1].index, attribute(API_BuildingMaterialID, "Wool")->index);
    // These four values are the german Structure row of the table above, because create was asked
    // for german.
    EXPECT_EQ(brick->cutFill, 74);
    EXPECT_EQ(brick->cutFillPen, 94);
    EXPECT_EQ(brick->cutFillBackgroundPen, 0);
    EXPECT_EQ(brick->cutSurface, 174);
    EXPECT_EQ(brick->connectionPriority, 16); // the simulated host's element priority for 8
    EXPECT_TRUE(brick->showUncutLines);
    EXPECT_EQ(brick->thermalConductivity, 0.0);
    EXPECT_EQ(brick->density, 0.0);
    EXPECT_EQ(brick->heatCapacity, 0.0);
    // The success line quotes the new material's index in double quotes.
    EXPECT_TRUE(logged("\"" + std::to_string(brick->index) + "\" attribute was created successfully!"));
}

TEST_F(BuildingMaterialsTest, NameAndDescriptionAreReadAsUtf8WhateverTheHostsDefaultCode) {
    // The host is restarted with a West European default code, yet the UTF-8 name and description
    // must be stored byte for byte.
    startHost("GER", CC_WestEuropean);
    const std::string name = "Ziegel gro\xC3\x9F";
    const std::string description = "W\xC3\xA4rmed\xC3\xA4mmung \xE2\x80\x93 100 mm";
    create({layer(name, "Structure", description)});
    const hostsim::StoredAttribute* stored = attribute(API_BuildingMaterialID, name);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->description, description);
}

// Creating the second "Brick" fails and the failure is logged, so the pair reuses the first index,
// and the material keeps the non-german Structure cut fill 17 and the first description.
TEST_F(BuildingMaterialsTest, AnExistingNameIsReusedAndKeepsItsSettings) {
    const std::vector<layerMaterial> materials =
        create({layer("Brick", "Structure", "first"), layer("Brick", "Finish", "second")});
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[1].layer, 1u);
    EXPECT_EQ(materials[1].index, materials[0].index);
    const hostsim::StoredAttribute* brick = attribute(API_BuildingMaterialID, "Brick");
    EXPECT_EQ(brick->cutFill, 17);
    EXPECT_EQ(brick->description, "first");
    const std::vector<std::string> tail =
        debugLinesFrom("Error while creating the new Building Material: -2130312915");
    ASSERT_GE(tail.size(), 2u);
    // The line after the error line gives the index that was reused.
    EXPECT_EQ(tail[1], "existsing attribute index is " + std::to_string(brick->index));
}

TEST_F(BuildingMaterialsTest, AReusedSeedMaterialKeepsTheProjectsSettings) {
    // "Generic" is in the project before the import, so taking it over must not apply the Thermal
    // look, the new description or a new priority.
    const hostsim::StoredAttribute before = *attribute(API_BuildingMaterialID, "Generic");
    const std::vector<layerMaterial> materials = create({layer("Generic", "Thermal", "new")});
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].index, before.index);
    const hostsim::StoredAttribute* after = attribute(API_BuildingMaterialID, "Generic");
    EXPECT_EQ(after->cutFill, before.cutFill);
    EXPECT_EQ(after->description, before.description);
    EXPECT_EQ(after->connectionPriority, before.connectionPriority);
}

// The empty-named layer gets no pair, "Plaster" keeps layer number 2 rather than moving up to 1,
// and the refused layer logs no existing index of 0.
TEST_F(BuildingMaterialsTest, ARefusedLayerGetsNoEntryAndTheOthersKeepTheirPlaces) {
    const std::vector<layerMaterial> materials =
        create({layer("Brick", "Structure"), layer("", "Finish"), layer("Plaster", "Finish")});
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].layer, 0u);
    EXPECT_EQ(materials[1].layer, 2u);
    EXPECT_EQ(materials[1].index, attribute(API_BuildingMaterialID, "Plaster")->index);
    EXPECT_FALSE(logged("existsing attribute index is 0"));
}

TEST_F(BuildingMaterialsTest, EveryLayerRefusedGivesNoEntries) {
    // Every create call answers the injected code, so no layer gets a pair and the code appears in
    // the log.
    host().injectFault("ACAPI_Attribute_Create", APIERR_GENERAL);
    EXPECT_TRUE(create({layer("Brick", "Structure"), layer("Wool", "Thermal")}).empty());
    EXPECT_TRUE(logged("Error while creating the new Building Material: " + std::to_string(APIERR_GENERAL)));
}

TEST_F(BuildingMaterialsTest, WithoutTheHostsPriorityTheConnectionPriorityIsZero) {
    // With ACAPI_Goodies failing, the host's element priority cannot be read, yet the material is
    // still made, with priority 0.
    host().injectFault("ACAPI_Goodies", APIERR_GENERAL);
    create({layer("Brick", "Structure")});
    EXPECT_EQ(attribute(API_BuildingMaterialID, "Brick")->connectionPriority, 0);
}

} // namespace
