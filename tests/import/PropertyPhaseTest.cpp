/*
 * Runs the import's property phase through ImportHostTest on one-layer wall texts and checks what
 * it leaves in the simulated project: property definitions in globalPropGroup, values on the
 * imported wall, and the wall's default classification item in each definition's availability.
 * importWall builds and runs one text, definition finds a stored definition by name, and the tests
 * also read debug lines, recorded sender calls and the effect of injected host faults. Property
 * lines are handled last line first, so for a repeated key the first line's value is the one that
 * stays.
 */
#include "ImportHostFixture.h"

#include "Globals.h"

namespace {

using Lines = std::vector<std::string>;

// Logged when a later handling of a key tries to create its definition again; the lines that
// follow it show the existing definition being fetched instead.
const std::string nameInUse = "property create definition error: -2130312988";

class PropertyPhaseTest : public ImportHostTest {
protected:
    // One wall of one layer, composite name made unique by n, with the given property lines.
    bool importWall(int n, const Lines& propertyLines, const std::string& construction = " Innenwand") {
        Lines lines = {layerLine("Brick", "Structure", "0.2")};
        lines.insert(lines.end(), propertyLines.begin(), propertyLines.end());
        // runImport's result is passed on, false when the import ends early, as in the
        // classification fault test below.
        return runImport(buildupText(construction, "Wall " + std::to_string(n), lines));
    }

    // Scans every stored definition and keeps the last whose UTF-8 name matches; nullptr when none
    // does.
    const API_PropertyDefinition* definition(const std::string& name) {
        const API_PropertyDefinition* found = nullptr;
        for (const API_PropertyDefinition& stored : project().properties.allDefinitions()) {
            if (stored.name.ToUTF8() == name) {
                found = &stored;
            }
        }
        return found;
    }

    // The default classification item for walls, which the phase adds to a definition's
    // availability.
    API_Guid wallItem() { return project().classifications.defaultItem(API_WallID)->guid; }
    // Needs at least one element; the newest one is the wall of the latest import.
    API_Guid lastElement() { return elements().back().guid(); }
};

TEST_F(PropertyPhaseTest, LinesAreTakenLastFirstSoTheFirstValueOfAKeyStays) {
    importWall(1, {"Farbe\tA", "Hersteller\tKU", "Farbe\tB"});
    EXPECT_EQ(propertyText(lastElement(), "Farbe"), "A");
    EXPECT_EQ(propertyText(lastElement(), "Hersteller"), "KU");
    const API_PropertyDefinition* farbe = definition("Farbe");
    ASSERT_NE(farbe, nullptr);
    EXPECT_EQ(farbe->groupGuid, globalPropGroup.guid);
    // Two definitions, not three: both Farbe lines share one.
    EXPECT_EQ(project().properties.allDefinitions().size(), 2u);

    // The first "prop name is Farbe" belongs to the last line, Farbe B, which creates the
    // definition, adds and sets the value; Hersteller comes next.
    const Lines lines = debugLinesFrom("prop name is Farbe");
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
              (Lines{"prop name is Farbe", "property definition created !!!", "prop value add successful!",
                     "change prop successful!", "prop value set successful!", "prop name is Hersteller"}));
    // Hersteller's handling takes five lines, so skipping five reaches the first line, Farbe A:
    // creation fails, the existing definition is fetched and the element is looked up by its guid.
    const Lines firstLine = debugLinesFrom("prop name is Hersteller");
    const Lines last = Lines(firstLine.begin() + 5, firstLine.end());
    EXPECT_EQ(Lines(last.begin(), last.begin() + 5),
              (Lines{"prop name is Farbe", nameInUse, "property with name Farbe exists",
                     "property definition get succesful !!!",
                     "looking for " + APIGuid2GSGuid(lastElement()).ToUniString().ToUTF8()}));
    // Unlike the first pass, the value is set without add and change lines, and A replaces B.
    EXPECT_EQ(last[5], "prop value set successful!");
}

TEST_F(PropertyPhaseTest, ASecondImportOfTheConstructionReusesTheDefinitionAndExtendsItsAvailability) {
    importWall(1, {"Farbe\tRot"});
    const API_Guid first = lastElement();
    ASSERT_NE(definition("Farbe"), nullptr);
    EXPECT_EQ(definition("Farbe")->availability, (GS::Array<API_Guid>{wallItem()}));

    // Clears what the first import reported before the second one runs.
    host().reports().clear();
    importWall(2, {"Farbe\tBlau"});
    EXPECT_EQ(project().properties.allDefinitions().size(), 1u);
    EXPECT_EQ(project().properties.allGroups().size(), 1u);
    EXPECT_EQ(propertyText(first, "Farbe"), "Rot");
    EXPECT_EQ(propertyText(lastElement(), "Farbe"), "Blau");
    // The wall item is appended again rather than merged, so the availability holds it twice.
    EXPECT_EQ(definition("Farbe")->availability, (GS::Array<API_Guid>{wallItem(), wallItem()}));
    EXPECT_TRUE(logged(nameInUse));
    EXPECT_TRUE(logged("property with name Farbe exists"));
    // The import's last sender call is the add modal, type value 0, naming the second wall.
    EXPECT_EQ(recordingSenders::calls().back(), "add:0:Wall 2");
}

TEST_F(PropertyPhaseTest, AnotherConstructionHasItsOwnGroupAndDefinitions) {
    importWall(1, {"Farbe\tRot"});
    importWall(2, {"Farbe\tBlau"},
               " Au\xC3\x9F"
               "enwand");
    // Each construction gets its own group, so Farbe is defined once in each of them.
    EXPECT_EQ(project().properties.allGroups().size(), 2u);
    EXPECT_EQ(project().properties.allDefinitions().size(), 2u);
    EXPECT_EQ(propertyText(lastElement(), "Farbe"), "Blau");
}

TEST_F(PropertyPhaseTest, KeysAndValuesAreUtf8AndKeepTheirCarriageReturn) {
    importWall(1, {"W\xC3\xA4rmeleitf\xC3\xA4higkeit\t0,035\r"});
    // The value keeps the carriage return that ends its line; the second import, without one, sets
    // 0,04 on the new wall.
    EXPECT_EQ(propertyText(lastElement(), "W\xC3\xA4rmeleitf\xC3\xA4higkeit"), "0,035\r");
    importWall(2, {"W\xC3\xA4rmeleitf\xC3\xA4higkeit\t0,04"});
    EXPECT_EQ(propertyText(lastElement(), "W\xC3\xA4rmeleitf\xC3\xA4higkeit"), "0,04");
}

TEST_F(PropertyPhaseTest, AnUnclassifiedElementStillGetsItsValue) {
    // With no default wall item the availability stays empty, yet the value is still set.
    project().classifications.setDefaultItem(API_WallID, APINULLGuid);
    importWall(1, {"Farbe\tRot"});
    EXPECT_TRUE(definition("Farbe")->availability.IsEmpty());
    EXPECT_EQ(propertyText(lastElement(), "Farbe"), "Rot");
}

TEST_F(PropertyPhaseTest, AClosedCategoryGateEndsTheLineAfterTheDefinition) {
    // With the database call failing the definition is still made, but no availability is added
    // and the wall gets no value; the import still finishes, its material count being the last
    // debug line.
    host().injectFault("ACAPI_Database", APIERR_GENERAL);
    importWall(1, {"Farbe\tRot"});
    ASSERT_NE(definition("Farbe"), nullptr);
    EXPECT_TRUE(definition("Farbe")->availability.IsEmpty());
    EXPECT_EQ(propertyText(lastElement(), "Farbe"), "<none>");
    EXPECT_EQ(debugLines().back(), "Imported Building materials count is 1");
}

TEST_F(PropertyPhaseTest, AFailedClassificationReadAlertsAndEndsTheImportKeepingWhatWasMade) {
    host().injectFault("ACAPI_Element_GetClassificationItems", APIERR_GENERAL);
    EXPECT_FALSE(importWall(1, {"Farbe\tRot", "Hersteller\tKU"}));

    const std::vector<std::string> alerts = host().reports().texts(hostsim::ReportKind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    // rfind from position 0 checks that the alert starts with the assertion text.
    EXPECT_EQ(alerts[0].rfind("Assertion: ACAPI_Element_GetClassificationItems (elemGuid, "
                              "classificationSystemItemPairs) returned with APIERR_GENERAL. | At: ",
                              0),
              0u)
        << alerts[0];
    EXPECT_NE(alerts[0].find("PropertyPhase.cpp:"), std::string::npos) << alerts[0];
    const std::vector<std::string> reports = host().reports().texts(hostsim::ReportKind::Report);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("returned with APIERR_GENERAL."), std::string::npos) << reports[0];

    // The answer went out before the phase; the last line was handled first and the first not at all.
    EXPECT_EQ(recordingSenders::calls(), (Lines{"remove", "add:0:Wall 1"}));
    EXPECT_EQ(elements().size(), 1u);
    // Lines run last first, so Hersteller's definition was made before the read failed and Farbe's
    // never was.
    EXPECT_NE(definition("Hersteller"), nullptr);
    EXPECT_EQ(definition("Farbe"), nullptr);
    EXPECT_FALSE(logged("Imported Building materials count is 1"));
    // The import's one undoable step stays on the stack with the wall it made.
    EXPECT_EQ(host().undoStack().depth(), 1u);

    // With faults and recorded calls cleared, a new import runs the phase in full.
    host().faults().clearAll();
    recordingSenders::clear();
    EXPECT_TRUE(importWall(2, {"Farbe\tRot"}));
    EXPECT_EQ(propertyText(lastElement(), "Farbe"), "Rot");
}

TEST_F(PropertyPhaseTest, ATextWithoutPropertyLinesRunsNoPhase) {
    importWall(1, {});
    EXPECT_EQ(elements().size(), 1u);
    EXPECT_TRUE(project().properties.allDefinitions().empty());
    // Without property lines not even one "prop name is" line is written.
    EXPECT_TRUE(debugLinesFrom("prop name is").empty());
}

} // namespace
