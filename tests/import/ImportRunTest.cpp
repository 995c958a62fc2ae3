/*
 * Runs the whole import command through runImport and checks what it leaves behind. This covers
 * the messages sent to the page, which recordingSenders keeps as strings, the composites, building
 * materials and elements, the property groups, the fill spacings, the undo depth and the debug
 * log. The cases cover a successful wall, slab and roof, malformed texts, a refusal injected into
 * single host calls, an existing composite, and the 16-bit limits on layers and composite indexes.
 * The table-driven tests restart the host and clear the recorded calls for each case, so that
 * counts start from the seed project.
 */
#include "ImportHostFixture.h"

#include "Globals.h"

namespace {

using Calls = std::vector<std::string>;

const std::string noMaterial = "error:No building material could be created.";
const std::string noComposite = "error:The composite could not be created.";

class ImportRunTest : public ImportHostTest {
protected:
    // Three layers make three building materials. Only Plaster carries a description, which is
    // checked against the stored material.
    std::vector<std::string> wallLayers() {
        return {layerLine("Plaster", "Finish", "0.015", "Kalkputz"), layerLine("Brick", "Structure", "0.175"),
                layerLine("Wool", "Thermal", "0.12")};
    }

    std::size_t groupCount() { return project().properties.allGroups().size(); }
    Int32 compositeCount() { return project().attributes.count(API_CompWallID); }
    Int32 materialCount() { return project().attributes.count(API_BuildingMaterialID); }
    // 0.00022 is the spacing that changeFill gives Plaster, so this shows that the fill step has
    // run.
    bool fillAdjusted() { return attribute(API_FilltypeID, "Plaster")->spacingX == 0.00022; }
};

TEST_F(ImportRunTest, AWallIsImportedAndThePageToldSo) {
    const Int32 materialsBefore = materialCount();
    // stdout is captured because the run prints "updateBuildups!" as well as logging it.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(runImport(buildupText(" Innenwand", "Wall 1", wallLayers())));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "updateBuildups!\n");
    // The page is first told "remove" and then "add". The number is 0 for a new composite and 1
    // when the composite already existed, as in the later test.
    EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", "add:0:Wall 1"}));
    ASSERT_EQ(elements().size(), 1u);
    const hostsim::StoredAttribute* composite = attribute(API_CompWallID, "Wall 1");
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(elements()[0].record.wall.composite, composite->index);
    EXPECT_EQ(composite->skins.size(), 3u);
    EXPECT_EQ(materialCount(), materialsBefore + 3);
    EXPECT_EQ(attribute(API_BuildingMaterialID, "Plaster")->description, "Kalkputz");
    EXPECT_TRUE(fillAdjusted());
    // A depth of one means that the whole run, with its materials, composite and element, is a
    // single undo step.
    EXPECT_EQ(host().undoStack().depth(), 1u);

    const std::vector<std::string> lines = debugLines();
    // The first seven log lines fix the order of the phases: fills and property group come before
    // the buildup is read.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"importFiles Start!", "after ServerApp", "after ServerApp",
                                        "afterCreatePropertyGroup", "Change Fill start !", "updateBuildups!",
                                        "file is opened!"}));
    // The next-to-last line counts all materials in the project, and the last line counts only the
    // ones this run imported.
    EXPECT_EQ(lines.at(lines.size() - 2),
              "Building materials count is " + std::to_string(materialsBefore + 3));
    EXPECT_EQ(lines.back(), "Imported Building materials count is 3");
    // The run leaves the imported text in currentElementData.
    EXPECT_EQ(*currentElementData.load(), buildupText(" Innenwand", "Wall 1", wallLayers()));
}

TEST_F(ImportRunTest, TheConstructionChoosesSlabOrRoof) {
    // The marker word chooses the element type: " Decken" places a slab and " Steildach" places a
    // roof. The slab's composite is also flagged as usable for slabs.
    runImport(buildupText(" Decken", "Floor 1", wallLayers()));
    runImport(buildupText(" Steildach", "Roof 1", wallLayers()));
    ASSERT_EQ(elements().size(), 2u);
    EXPECT_EQ(elements()[0].type(), API_SlabID);
    EXPECT_EQ(elements()[1].type(), API_RoofID);
    EXPECT_EQ(attribute(API_CompWallID, "Floor 1")->flags, static_cast<GSFlags>(APICWall_ForSlab));
    EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", "add:0:Floor 1", "remove", "add:0:Roof 1"}));
}

TEST_F(ImportRunTest, FormatErrorsAreAnsweredAfterTheFillsAndTheGroup) {
    struct Case {
        std::string text;
        std::string message;
        std::size_t groups;
    };
    const Case cases[] = {
        {"", "error:Empty", 0},
        {"cDWB Innenwand\n/*start\nWall 1\n", "error:Selected Format is not supported.", 0},
        {"*cDWB* Steildach\nstart\nWall 1\n" + layerLine("Brick", "Structure", "0.2"),
         "error:Selected Format is not supported.", 1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh host, so groupCount counts only that case's group.
        startHost("INT");
        recordingSenders::clear();
        runImport(c.text);
        EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", c.message})) << c.text;
        EXPECT_TRUE(fillAdjusted()) << c.text;
        EXPECT_EQ(groupCount(), c.groups) << c.text;
        EXPECT_EQ(compositeCount(), 0) << c.text;
        // A format error ends the run before the closing count lines.
        EXPECT_FALSE(logged("Imported Building materials count is 0")) << c.text;
    }
    // The last case's host is still bound. Its group name is the prefix followed by the marker
    // word without its leading space.
    EXPECT_EQ(project().properties.allGroups().at(0).name.ToUTF8(), "Kavrel Uston Property Group Steildach");
}

TEST_F(ImportRunTest, OnlyTheExactCodeGerSelectsTheGermanTables) {
    struct Case {
        const char* language;
        API_AttributeIndex cutFill;
    };
    for (const Case& c :
         {Case{"GER", 74}, Case{"ger", 17}, Case{"GER ", 17}, Case{"", 17}, Case{"AUT", 17}}) {
        startHost(c.language);
        runImport(buildupText("", "Wall 1", {layerLine("Brick", "Structure", "0.2")}));
        ASSERT_NE(attribute(API_BuildingMaterialID, "Brick"), nullptr) << c.language;
        EXPECT_EQ(attribute(API_BuildingMaterialID, "Brick")->cutFill, c.cutFill) << '"' << c.language << '"';
    }
    startHost("GER");
    // Even an import without layers runs the German fill step on a German host.
    runImport(buildupText("", "Wall 1", {}));
    EXPECT_EQ(attribute(API_FilltypeID, "Verputz")->spacingX, 0.00022);
    EXPECT_TRUE(logged("change fill start GERMAN!!!"));
}

// Without an answer the page's waiting dialog would stay up for ever.
TEST_F(ImportRunTest, NoBuildingMaterialIsAnsweredWithAnError) {
    // A two-field line is not a layer, so no building material comes about. The group is still
    // created, because that step runs first.
    runImport(buildupText(" Innenwand", "Wall 1", {"Farbe\tRot"}));
    EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", noMaterial}));
    EXPECT_EQ(groupCount(), 1u);
}

// A refusal of the host ends the run where it happens; the page is told an error, except when only
// the element is missing: the buildup itself was imported.
TEST_F(ImportRunTest, EachRefusalOfTheHostIsAnsweredAsFarAsTheRunGot) {
    struct Case {
        const char* function;
        std::string answer;
        Int32 materials;
        Int32 composites;
        bool closingLines;
    };
    // The order of the rows follows the run. A refused create leaves no materials. A refused count
    // leaves the three materials but no composite. A refused element leaves the composite and
    // still tells the page "add", because the buildup itself was imported.
    const Case cases[] = {
        {"ACAPI_Attribute_Create", noMaterial, 0, 0, false},
        {"ACAPI_Attribute_GetNum", noComposite, 3, 0, false},
        {"ACAPI_Element_Create", "add:0:Wall 1", 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        startHost("INT");
        recordingSenders::clear();
        const Int32 materialsBefore = materialCount();
        ASSERT_TRUE(host().injectFault(c.function, APIERR_GENERAL));
        std::vector<std::string> lines = wallLayers();
        lines.push_back("Farbe\tRot");
        runImport(buildupText(" Innenwand", "Wall 1", lines));
        EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", c.answer}));
        EXPECT_EQ(materialCount(), materialsBefore + c.materials);
        EXPECT_EQ(compositeCount(), c.composites);
        EXPECT_TRUE(elements().empty());
        // No property definition exists in any row, so each refusal ends the run before the
        // property phase.
        EXPECT_TRUE(project().properties.allDefinitions().empty());
        EXPECT_EQ(logged("Imported Building materials count is 3"), c.closingLines);
        if (c.closingLines) {
            EXPECT_EQ(debugLines().back(), "Imported Building materials count is 3");
        }
    }
}

TEST_F(ImportRunTest, AnExistingCompositeIsAlreadyImported) {
    runImport(buildupText(" Innenwand", "Wall 1", wallLayers()));
    recordingSenders::clear();
    // The second import finds "Wall 1" in place. It still creates the new Clay material, reports
    // code 1 to the page and places no second element. The "Farbe" line is never reached.
    runImport(buildupText(" Innenwand", "Wall 1", {layerLine("Clay", "Finish", "0.02"), "Farbe\tRot"}));
    EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", "add:1:Wall 1"}));
    EXPECT_EQ(elements().size(), 1u);
    EXPECT_NE(attribute(API_BuildingMaterialID, "Clay"), nullptr);
    EXPECT_TRUE(logged("Error create composite: " + std::to_string(APIERR_ATTREXIST)));
    EXPECT_EQ(debugLines().back(), "Imported Building materials count is 1");
    EXPECT_FALSE(logged("prop name is Farbe"));
}

TEST_F(ImportRunTest, AnyOtherRefusalOfTheCompositeIsAnErrorWithTheCodesName) {
    // The host takes no skin without thickness.
    runImport(buildupText(" Innenwand", "Wall 1", {layerLine("Brick", "Structure", "-0.1"), "Farbe\tRot"}));
    EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", noComposite + " (APIERR_BADPARS)"}));
    EXPECT_TRUE(elements().empty());
    EXPECT_TRUE(logged("Error create composite: " + std::to_string(APIERR_BADPARS)));
    EXPECT_EQ(debugLines().back(), "Imported Building materials count is 1");
}

TEST_F(ImportRunTest, MoreLayersThanAppearInOneCompositeAreAnErrorBeforeAnyMaterial) {
    const Int32 materialsBefore = materialCount();
    // 32768 is one more than INT16_MAX. A list this long must be refused before any material is
    // created.
    const std::vector<std::string> layers(32768, layerLine("Brick", "Structure", "0.2"));
    runImport(buildupText(" Innenwand", "Huge", layers));
    EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", noComposite}));
    EXPECT_EQ(materialCount(), materialsBefore);
    EXPECT_TRUE(logged("Too many layers for one composite: 32768"));
}

TEST_F(ImportRunTest, ACompositeIndexBeyondSixteenBitsPlacesNoElement) {
    hostsim::StoredAttribute earlier;
    earlier.type = API_CompWallID;
    // 32767 earlier composites push the new composite's index to 32768, which does not fit in 16
    // bits.
    for (Int32 i = 1; i <= INT16_MAX; ++i) {
        earlier.name = "Earlier " + std::to_string(i);
        project().attributes.add(earlier);
    }
    runImport(buildupText(" Innenwand", "Wall 1", {layerLine("Brick", "Structure", "0.2"), "Farbe\tRot"}));
    EXPECT_EQ(attribute(API_CompWallID, "Wall 1")->index, 32768);
    EXPECT_EQ(recordingSenders::calls(), (Calls{"remove", noComposite}));
    // The composite is created, but the run stops before the element and the property phase.
    EXPECT_TRUE(elements().empty());
    EXPECT_TRUE(project().properties.allDefinitions().empty());
    EXPECT_TRUE(logged("Composite index does not fit an element: 32768"));
}

} // namespace
