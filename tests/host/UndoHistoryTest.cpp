// The undo history: each step keeps only what it changed, the history holds
// the last so many steps, and the host remembers the steps it ran and a
// bounded tail of its report lines.
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "APIErrors.h"
#include "ApiHelpers.h"
#include "Dump.h"
#include "InProcessAddon.h"
#include "Memory.hpp"

using namespace hosttest;

namespace {

// Host settings that keep at most levels undo steps; the fixture asks for 20.
hostsim::HostSettings keepingSteps(std::size_t levels) {
    hostsim::HostSettings settings;
    settings.undoLevels = levels;
    return settings;
}

// The dump without the history's own fields, which an undo changes by design.
std::string projectOnly(hostsim::Host& host) {
    rapidjson::Document document;
    // EXPECT is used rather than ASSERT because gtest's ASSERT needs a function that returns void.
    document.Parse(hostsim::dumpText(host).c_str());
    EXPECT_FALSE(document.HasParseError());
    // Removing both history fields lets a dump taken after an undo equal the dump taken before the
    // undone step.
    document.RemoveMember("undoDepth");
    document.RemoveMember("undoSteps");
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

// Finds the fill by its old name and reads its definitions by the index found. It then modifies
// the fill with the new name and disposes the definition handles whatever Modify answered. from
// must fit in header.name, which strcpy writes without a bound, and a fill that is not found
// answers Get's error.
GSErrCode renameFill(const char* from, const char* to) {
    API_Attribute fill;
    BNClear(fill);
    fill.header.typeID = API_FilltypeID;
    std::strcpy(fill.header.name, from);
    if (const GSErrCode error = ACAPI_Attribute_Get(&fill)) {
        return error;
    }
    API_AttributeDef defs;
    BNClear(defs);
    // GetDef's code is not checked, so Modify gets whatever GetDef left in the cleared defs.
    ACAPI_Attribute_GetDef(API_FilltypeID, fill.header.index, &defs);
    // The header keeps only a pointer to name, so name must live until Modify returns.
    GS::UniString name(to, CC_UTF8);
    fill.header.uniStringNamePtr = &name;
    const GSErrCode error = ACAPI_Attribute_Modify(&fill, &defs);
    ACAPI_DisposeAttrDefsHdls(&defs);
    return error;
}

class UndoHistoryTest : public BoundHostTest {
protected:
    // Every test in this fixture starts with a host that keeps 20 undo levels.
    UndoHistoryTest() : BoundHostTest(keepingSteps(20)) {}
};

TEST_F(UndoHistoryTest, AStepUndoneAfterThousandsOfOthersLeavesTheProjectAsItWas) {
    std::vector<API_Guid> walls;
    // 3000 steps each make a material and a wall whose value 1.0 + step differs from all the
    // others. With the group step that follows, the history of 20 has long dropped the steps that
    // made the records the next step edits.
    for (int step = 0; step < 3000; ++step) {
        ASSERT_EQ(inStep([&] {
                      API_Guid wall = APINULLGuid;
                      createAttribute(API_BuildingMaterialID, "Material " + std::to_string(step));
                      const GSErrCode error = createWall(&wall, 1.0 + step);
                      walls.push_back(wall);
                      return error;
                  }),
                  NoError);
    }
    API_PropertyGroup group;
    group.name = "Group";
    ASSERT_EQ(inStep([&] { return ACAPI_Property_CreatePropertyGroup(group); }), NoError);
    const std::string before = projectOnly(host);

    // Old records changed, through the API and through the host's own look-ups, and new ones made.
    ASSERT_EQ(inStep([&] {
                  EXPECT_EQ(renameFill("Masonry Block", "Renamed Block"), NoError);
                  hostsim::Project& project = host.project();
                  project.elements.find(walls[7])->record.wall.height = 9.0;
                  project.elements.change(walls[2999])->record.wall.thickness = 0.5;
                  project.attributes.find(API_BuildingMaterialID, 3)->description = "changed";
                  project.properties.findDefinition(APINULLGuid);
                  project.touch();
                  API_Guid wall = APINULLGuid;
                  createComposite("Composite", {1, 2});
                  API_PropertyGroup another;
                  another.name = "Another group";
                  ACAPI_Property_CreatePropertyGroup(another);
                  return createWall(&wall);
              }),
              NoError);
    // Makes sure the step really changed the dump, otherwise the undo check would pass without
    // proving anything.
    ASSERT_NE(projectOnly(host), before);
    // 3002 steps ran, yet only the last 20 are kept.
    EXPECT_EQ(host.undoStack().depth(), 20u);

    ASSERT_TRUE(host.undo());
    EXPECT_EQ(projectOnly(host), before);
    // After the undo, wall 7 is still found by its guid.
    EXPECT_EQ(host.project().elements.find(walls[7])->guid(), walls[7]) << "look-ups work after the undo";
}

// Look-ups by name and guid are kept in step with renames, with records changed in place and with undo.
TEST_F(UndoHistoryTest, LookUpsByNameFollowRenamesAndUndo) {
    // project is a reference, so every later look-up sees the state after each step and each undo.
    hostsim::Project& project = host.project();
    const hostsim::StoredAttribute* block = project.attributes.findByName(API_FilltypeID, "Masonry Block");
    ASSERT_NE(block, nullptr);
    const API_AttributeIndex index = block->index;
    // The group is made in its own undoable command, which the last of the three undos takes back.
    const API_PropertyGroup group = [] {
        API_PropertyGroup made;
        made.name = "Group";
        EXPECT_EQ(
            ACAPI_CallUndoableCommand("group", [&made] { return ACAPI_Property_CreatePropertyGroup(made); }),
            NoError);
        return made;
    }();
    API_PropertyDefinition a;
    a.groupGuid = group.guid;
    a.name = "A";
    a.collectionType = API_PropertySingleCollectionType;
    a.valueType = API_PropertyStringValueType;
    a.defaultValue.basicValue.singleVariant.variant.type = API_PropertyStringValueType;
    // b copies a's group, types and default value and differs only in its name.
    API_PropertyDefinition b = a;
    b.name = "B";
    ASSERT_EQ(inStep([&] {
                  ACAPI_Property_CreatePropertyDefinition(a);
                  return ACAPI_Property_CreatePropertyDefinition(b);
              }),
              NoError);

    ASSERT_EQ(inStep([&] {
                  EXPECT_EQ(renameFill("Masonry Block", "Renamed Block"), NoError);
                  b.name = "C";
                  EXPECT_EQ(ACAPI_Property_ChangePropertyDefinition(b), NoError);
                  // B's old name is free now, C is taken.
                  a.name = "B";
                  EXPECT_EQ(ACAPI_Property_ChangePropertyDefinition(a), NoError);
                  // This rename fails while b holds C, so a keeps B, and the step still answers
                  // NoError because the lambda returns it.
                  a.name = "C";
                  EXPECT_EQ(ACAPI_Property_ChangePropertyDefinition(a), APIERR_NAMEALREADYUSED);
                  return NoError;
              }),
              NoError);
    EXPECT_EQ(project.attributes.findByName(API_FilltypeID, "Masonry Block"), nullptr);
    ASSERT_NE(project.attributes.findByName(API_FilltypeID, "Renamed Block"), nullptr);
    EXPECT_EQ(project.attributes.findByName(API_FilltypeID, "Renamed Block")->index, index);
    ASSERT_NE(project.properties.findDefinitionByName(group.guid, "C"), nullptr);
    EXPECT_EQ(project.properties.findDefinitionByName(group.guid, "C")->guid, b.guid);
    EXPECT_EQ(project.properties.findDefinitionByName(group.guid, "B")->guid, a.guid);
    EXPECT_EQ(project.properties.findDefinitionByName(group.guid, "A"), nullptr);

    // One undo reverts the fill rename and both definition renames, so each name pairs with its
    // old guid and b's record reads B again.
    ASSERT_TRUE(host.undo());
    EXPECT_EQ(project.attributes.findByName(API_FilltypeID, "Renamed Block"), nullptr);
    ASSERT_NE(project.attributes.findByName(API_FilltypeID, "Masonry Block"), nullptr);
    EXPECT_EQ(project.attributes.findByName(API_FilltypeID, "Masonry Block")->index, index);
    EXPECT_EQ(project.properties.findDefinitionByName(group.guid, "A")->guid, a.guid);
    EXPECT_EQ(project.properties.findDefinitionByName(group.guid, "B")->guid, b.guid);
    EXPECT_EQ(project.properties.findDefinitionByName(group.guid, "C"), nullptr);
    EXPECT_EQ(project.properties.findDefinition(b.guid)->name, "B");

    // The second undo removes both definitions and the third removes the group, one undo per step
    // since the test began.
    ASSERT_TRUE(host.undo());
    EXPECT_EQ(project.properties.findDefinition(a.guid), nullptr);
    EXPECT_EQ(project.properties.findDefinitionByName(group.guid, "A"), nullptr);
    ASSERT_TRUE(host.undo());
    EXPECT_EQ(project.properties.findGroupByName("Group"), nullptr);
    EXPECT_EQ(project.properties.findGroup(group.guid), nullptr);
}

// Records put into the model directly may share a name: a look-up answers the first, as a walk would.
TEST(AttributeNames, ALookUpAnswersTheFirstOfRecordsSharingAName) {
    // A bare AttributeSet with no host. The two adds get indices 1 and 2 in insertion order, and
    // after index 1 is renamed through change, "Twin" is found at 2. The same name under another
    // type finds nothing.
    hostsim::AttributeSet attributes;
    hostsim::StoredAttribute material;
    material.type = API_BuildingMaterialID;
    material.name = "Twin";
    attributes.add(material);
    attributes.add(material);
    ASSERT_NE(attributes.findByName(API_BuildingMaterialID, "Twin"), nullptr);
    EXPECT_EQ(attributes.findByName(API_BuildingMaterialID, "Twin")->index, 1);
    attributes.change(API_BuildingMaterialID, 1)->name = "Single";
    EXPECT_EQ(attributes.findByName(API_BuildingMaterialID, "Twin")->index, 2);
    EXPECT_EQ(attributes.findByName(API_BuildingMaterialID, "Single")->index, 1);
    EXPECT_EQ(attributes.findByName(API_MaterialID, "Twin"), nullptr);
}

TEST_F(UndoHistoryTest, HistoryKeepsTheLastLevelsAndUndoPastThemChangesNothing) {
    // The history is cut to 3 before any step, so an undo on the empty history answers NoStep.
    host.undoStack().setLevels(3);
    EXPECT_EQ(host.undoStep(), hostsim::UndoStack::UndoResult::NoStep);
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(inStep([&] { return createAttribute(API_BuildingMaterialID, "M" + std::to_string(step)); }),
                  NoError);
    }
    // Five steps ran and only M2, M3 and M4 are kept.
    EXPECT_EQ(host.undoStack().names().size(), 3u);
    for (int undone = 0; undone < 3; ++undone) {
        ASSERT_TRUE(host.undo()) << undone;
    }
    // After three undos, M0 and M1 remain, and a further undo answers OlderStepsDropped and leaves
    // this dump unchanged.
    const std::string oldest = hostsim::dumpText(host);
    EXPECT_NE(host.project().attributes.findByName(API_BuildingMaterialID, "M1"), nullptr);
    EXPECT_EQ(host.project().attributes.findByName(API_BuildingMaterialID, "M2"), nullptr);
    EXPECT_EQ(host.undoStep(), hostsim::UndoStack::UndoResult::OlderStepsDropped);
    EXPECT_EQ(hostsim::dumpText(host), oldest);
}

TEST_F(UndoHistoryTest, EveryStepRunIsNamedAlsoOneThatChangesNothing) {
    // ranNames lists every step that ran, even one that changes nothing, while names lists only
    // steps with changes. The nested inStep folds into "Material".
    ASSERT_EQ(ACAPI_CallUndoableCommand("Empty", [] { return NoError; }), NoError);
    ASSERT_EQ(ACAPI_CallUndoableCommand(
                  "Material",
                  [] { return inStep([] { return createAttribute(API_BuildingMaterialID, "Nested"); }); }),
              NoError);
    EXPECT_EQ(host.undoStack().ranNames(), (std::vector<std::string>{"Empty", "Material"}));
    EXPECT_EQ(host.undoStack().names(), std::vector<std::string>{"Material"});
    // keptStepNames more runs push both earlier names out, so the list stays at its bound and
    // starts with "Later".
    for (std::size_t step = 0; step < hostsim::keptStepNames; ++step) {
        host.runStep("Later", [] { return NoError; });
    }
    const std::vector<std::string> names = host.undoStack().ranNames();
    ASSERT_EQ(names.size(), hostsim::keptStepNames);
    EXPECT_EQ(names.front(), "Later");
}

TEST(ReportTail, KeepsTheLastLinesOnly) {
    hostsim::Reports reports;
    for (std::size_t line = 0; line < hostsim::keptReportLines + 5; ++line) {
        reports.add(hostsim::ReportKind::Report, std::to_string(line));
    }
    const std::vector<hostsim::ReportLine> lines = reports.lines();
    ASSERT_EQ(lines.size(), hostsim::keptReportLines);
    EXPECT_EQ(lines.front().text, "5");
    EXPECT_EQ(lines.back().text, std::to_string(hostsim::keptReportLines + 4));
    EXPECT_FALSE(reports.contains(hostsim::ReportKind::Report, "4"));
}

} // namespace
