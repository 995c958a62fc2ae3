/*
 * Checks that the fill-changing steps set both spacings of the listed fill types to fixed values
 * and add the scale-with-plan flag, while other fills and other flag bits stay as they were. Each
 * test runs changeFill or changeFillGerman as one undoable step through inStep. It then reads the
 * host's stored fill attributes back by name and compares them with the tables. The rename and
 * fault cases show that a fill which cannot be found or read is skipped, and the others are still
 * adjusted.
 */
#include "ImportHostFixture.h"

#include "Fills.h"

namespace {

// Pairs a fill type's name with the spacing that both its X and Y spacing must have after the
// step.
struct adjustedFill {
    const char* name;
    double spacing;
};

const adjustedFill internationalFills[] = {{"Concrete Block", 0.0003},
                                           {"Rigid Insulation", 0.00005},
                                           {"Masonry Block", 0.00032},
                                           {"Plaster", 0.00022}};
// The UTF-8 name is split into two literals because a hex escape goes on taking hex digits, so
// "\x9Fasphalt" would read the following 'a' as part of the escape.
const adjustedFill germanFills[] = {{"Beton, Fertigteil", 0.00005},
                                    {"Verputz", 0.00022},
                                    {"Gu\xC3\x9F"
                                     "asphalt",
                                     0.0003},
                                    {"MW Ziegel", 0.00032}};

class FillsTest : public ImportHostTest {
protected:
    // Fails the test with the fill's name when the fill is missing, because the field checks below
    // would otherwise read through a null pointer.
    void expectAdjusted(const adjustedFill& fill) {
        const hostsim::StoredAttribute* stored = attribute(API_FilltypeID, fill.name);
        ASSERT_NE(stored, nullptr) << fill.name;
        EXPECT_EQ(stored->spacingX, fill.spacing) << fill.name;
        EXPECT_EQ(stored->spacingY, fill.spacing) << fill.name;
        EXPECT_TRUE(stored->flags & APIFill_ScaleWithPlan) << fill.name;
    }
};

TEST_F(FillsTest, InternationalHostGetsItsFourFillsScaledWithThePlan) {
    // Brick is not in the table, so its spacing is read before the step to show that the step
    // leaves it untouched.
    const double brickSpacing = attribute(API_FilltypeID, "Brick")->spacingX;
    inStep(changeFill);
    for (const adjustedFill& fill : internationalFills) {
        expectAdjusted(fill);
    }
    EXPECT_EQ(attribute(API_FilltypeID, "Brick")->spacingX, brickSpacing);
    // Zero flags show that the scale-with-plan bit is only added to the fills in the table.
    EXPECT_EQ(attribute(API_FilltypeID, "Brick")->flags, 0u);
    EXPECT_TRUE(logged("Change Fill start !"));
}

TEST_F(FillsTest, GermanHostGetsTheGermanNamesSpelledInUtf8) {
    startHost("GER");
    inStep(changeFillGerman);
    for (const adjustedFill& fill : germanFills) {
        expectAdjusted(fill);
    }
    EXPECT_TRUE(logged("change fill start GERMAN!!!"));
}

TEST_F(FillsTest, KeepsTheOtherFlagBits) {
    // The seed record is changed directly in the project, so the step finds an extra bit already
    // set on Plaster.
    project().attributes.find(API_FilltypeID, attribute(API_FilltypeID, "Plaster")->index)->flags = 0x10;
    inStep(changeFill);
    // 0x12 is the earlier 0x10 plus one bit, so the step ORs its flag in rather than overwriting
    // the flags.
    EXPECT_EQ(attribute(API_FilltypeID, "Plaster")->flags, 0x12u);
}

TEST_F(FillsTest, AMissingFillTypeLeavesTheOtherThreeAdjusted) {
    // After the rename, a lookup by "Plaster" finds nothing, and the step has to skip that fill
    // without stopping.
    project().attributes.find(API_FilltypeID, attribute(API_FilltypeID, "Plaster")->index)->name = "Stucco";
    inStep(changeFill);
    for (const adjustedFill& fill : internationalFills) {
        if (std::string(fill.name) != "Plaster") {
            expectAdjusted(fill);
        }
    }
    // 0.001 is the spacing this fill has in the fresh project, so the renamed fill was left alone.
    EXPECT_EQ(attribute(API_FilltypeID, "Stucco")->spacingX, 0.001);
}

TEST_F(FillsTest, UnreadableDefinitionsLeaveTheFillAloneSilently) {
    // Every definition read fails, so no fill can be adjusted.
    host().injectFault("ACAPI_Attribute_GetDef", APIERR_GENERAL);
    const std::size_t linesBefore = debugLines().size();
    inStep(changeFill);
    EXPECT_EQ(attribute(API_FilltypeID, "Plaster")->spacingX, 0.001);
    // Exactly one new debug line means a failed read is skipped without writing to the log.
    EXPECT_EQ(debugLines().size(), linesBefore + 1); // the start line only
}

} // namespace
