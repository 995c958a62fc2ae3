// Undoable steps: the project changes only inside one, undo reverts a step
// as a whole, and an exception that leaves a step is caught at the command
// boundary, reported, and leaves what the step made as one undoable step.
#include "APIErrors.h"
#include "ApiHelpers.h"
#include "GSException.hpp"
#include "InProcessAddon.h"

using namespace hosttest;

namespace {

constexpr GSType throwCommand = 0x544852; // 'THR'

// Adds nothing to BoundHostTest; the tests use its host member and the helpers createAttribute,
// createWall and inStep.
class StepsTest : public BoundHostTest {};

bool hasMaterial(hostsim::Host& host, const std::string& name) {
    // Looks the name up in the project's attribute set directly, so it sees what is stored whether
    // or not the API would answer.
    return host.project().attributes.findByName(API_BuildingMaterialID, name) != nullptr;
}

TEST_F(StepsTest, ChangesOutsideAStepAreRefusedAndLeaveTheProjectAlone) {
    // No step wraps these three calls, so each must answer APIERR_NEEDSUNDOSCOPE, and the checks
    // after them show nothing was stored.
    EXPECT_EQ(createAttribute(API_BuildingMaterialID, "Loose"), APIERR_NEEDSUNDOSCOPE);
    API_Guid wall = APINULLGuid;
    EXPECT_EQ(createWall(&wall), APIERR_NEEDSUNDOSCOPE);
    API_PropertyGroup group;
    group.name = "Outside";
    EXPECT_EQ(ACAPI_Property_CreatePropertyGroup(group), APIERR_NEEDSUNDOSCOPE);
    EXPECT_FALSE(hasMaterial(host, "Loose"));
    EXPECT_TRUE(host.project().elements.all().empty());
    EXPECT_TRUE(host.project().properties.allGroups().empty());
}

TEST_F(StepsTest, UndoRevertsAWholeStepAndOnlyThatStep) {
    ASSERT_EQ(inStep([] { return createAttribute(API_BuildingMaterialID, "First"); }), NoError);
    ASSERT_EQ(inStep([] {
                  createAttribute(API_BuildingMaterialID, "Second");
                  API_Guid wall;
                  return createWall(&wall);
              }),
              NoError);
    EXPECT_EQ(host.undoStack().depth(), 2u);

    // The first undo takes back the second step's material and its wall together, the second takes
    // back "First", and a third finds no step and answers false.
    ASSERT_TRUE(host.undo());
    EXPECT_TRUE(hasMaterial(host, "First"));
    EXPECT_FALSE(hasMaterial(host, "Second"));
    EXPECT_TRUE(host.project().elements.all().empty());

    ASSERT_TRUE(host.undo());
    EXPECT_FALSE(hasMaterial(host, "First"));
    EXPECT_FALSE(host.undo());
}

TEST_F(StepsTest, NestedStepsAndStepsThatChangeNothingMakeNoStepOfTheirOwn) {
    // The inner inStep runs inside the outer one, so both materials land in a single step. The
    // empty step after it adds none, which is why the depth is 1 and one undo removes both names.
    ASSERT_EQ(inStep([] {
                  createAttribute(API_BuildingMaterialID, "Outer");
                  return inStep([] { return createAttribute(API_BuildingMaterialID, "Inner"); });
              }),
              NoError);
    EXPECT_EQ(inStep([] { return NoError; }), NoError);
    EXPECT_EQ(host.undoStack().depth(), 1u);
    ASSERT_TRUE(host.undo());
    EXPECT_FALSE(hasMaterial(host, "Outer"));
    EXPECT_FALSE(hasMaterial(host, "Inner"));
}

TEST_F(StepsTest, AStepAnswersWhatItsFunctionAnswers) {
    // inStep passes on the code its function answers instead of turning it into NoError.
    EXPECT_EQ(inStep([] { return APIERR_CANCEL; }), APIERR_CANCEL);
}

// The command handler's step makes a building material and then throws, as
// an import whose assertion fails does.
GSErrCode ThrowingHandler(GSHandle, GSPtr, bool) {
    // The throw leaves the lambda after the material is made, so its return is never reached; the
    // completion code the test expects is APIERR_GENERAL, not the handler's NoError.
    ACAPI_CallUndoableCommand("importFiles", [] {
        createAttribute(API_BuildingMaterialID, "Before the throw");
        throw GS::GSException("Assertion failed");
        return NoError;
    });
    return NoError;
}

// Set by the completion callback; the test clears completions before posting, so the count covers
// this one run.
GSErrCode completionCode = NoError;
int completions = 0;
void RecordCompletion(GSHandle*, GSPtr, GSErrCode returnCode) {
    completionCode = returnCode;
    ++completions;
}

TEST_F(StepsTest, AnExceptionLeavingAStepIsReportedAndWhatItMadeStaysAsOneStep) {
    const API_ModulID self = testModule();
    ASSERT_EQ(ACAPI_Install_ModulCommandHandler(throwCommand, 1, ThrowingHandler), NoError);
    completions = 0;
    ASSERT_EQ(ACAPI_Command_CallFromEventLoop(&self, throwCommand, 1, nullptr, false, RecordCompletion),
              NoError);

    // The command is only posted, so nothing runs until the host is pumped, and 5.0 bounds the
    // wait.
    EXPECT_TRUE(host.runUntilIdle(5.0));

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completionCode, APIERR_GENERAL);
    const std::vector<std::string> reports = host.reports().texts(hostsim::ReportKind::Report);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Assertion failed"), std::string::npos);
    EXPECT_NE(reports[0].find("'THR' v1"), std::string::npos);
    EXPECT_TRUE(hasMaterial(host, "Before the throw"));
    // The history holds only the thrown step, under the name passed to ACAPI_CallUndoableCommand.
    EXPECT_EQ(host.undoStack().names(), std::vector<std::string>{"importFiles"});

    // The host lives on: the next step works and undo takes the thrown step back whole.
    EXPECT_EQ(inStep([] { return createAttribute(API_BuildingMaterialID, "After"); }), NoError);
    // The first undo removes "After", and the second removes the thrown step with its material.
    ASSERT_TRUE(host.undo());
    ASSERT_TRUE(host.undo());
    EXPECT_FALSE(hasMaterial(host, "Before the throw"));
}

GSErrCode ThrowingMenuHandler(const API_MenuParams*) {
    throw std::runtime_error("menu broke");
}

TEST_F(StepsTest, AnExceptionFromAMenuHandlerIsReportedAndAnsweredAsAnError) {
    // Registers menu 32500 and gives its item 1 a handler that throws. chooseMenu must answer
    // APIERR_GENERAL, and the report must name the menu and the exception's text.
    ASSERT_EQ(ACAPI_Register_Menu(32500, 0, MenuCode_UserDef, 1), NoError);
    ASSERT_EQ(ACAPI_Install_MenuHandler(32500, ThrowingMenuHandler), NoError);
    EXPECT_EQ(host.chooseMenu(32500, 1), APIERR_GENERAL);
    EXPECT_TRUE(host.reports().contains(
        hostsim::ReportKind::Report,
        "An exception left the add-on in the menu handler of menu 32500: menu broke"));
}

} // namespace
