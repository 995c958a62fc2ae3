// parseJson and the two add-on commands against the simulated host: what is posted, which text
// each import command takes, and what the completion callback logs.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "AddOnCommands.h"
#include "Globals.h"
#include "ImportDoubles.h"
#include "InProcessHost.h"
#include "LinkLines.h"
#include "RequestDispatch.h"

namespace {

using hostsim::ReportKind;
using linktest::CommandRun;

// Debug line the completion callback writes when a command ends with NoError.
const char* const commandDone = "Command successfully finished in event loop!";

class Dispatch : public ::testing::Test {
protected:
    // Each test starts from a reset link state, so commands and texts of earlier tests do not
    // carry over.
    void SetUp() override { linktest::resetLinkState("token"); }

    // Lets the host's main thread run what was posted.
    std::vector<CommandRun> runPosted() {
        // Runs what was posted for up to 10 seconds; the recorded runs accumulate until
        // clearCommandRuns.
        EXPECT_TRUE(host.host().runUntilIdle(10.0));
        return linktest::commandRuns();
    }

    linktest::InProcessHost host;
    linktest::LinkLines lines;
};

// Joins the runs into one text, an import with its text in parentheses; an import of x then a
// count gives "import(x) count ".
std::string describe(const std::vector<CommandRun>& runs) {
    std::string text;
    for (const CommandRun& run : runs) {
        text += run.work + (run.work == "import" ? "(" + run.text + ")" : std::string()) + " ";
    }
    return text;
}

// Only an object whose first "type" member is one of the two exact names posts a command; an
// import also needs a string "data", and a text with a NUL escape is cut there, so ab then NUL
// then cd imports ab. Case changes, extra characters, missing or non-string data, arrays, bare
// strings, trailing content or commas and non-JSON post nothing.
TEST_F(Dispatch, RequestsPostTheirCommandOrNothing) {
    const struct {
        std::string received;
        std::string runs; // what the posted commands did, in order
    } cases[] = {
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"*cDWB*\tWand\n/*start"})",
         "import(*cDWB*\tWand\n/*start) "},
        {R"({"data":"x","extra":[1,{"a":null}],"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT"})", "import(x) "},
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":""})", "import() "},
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"ab\u0000cd"})", "import(ab) "},
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"Au\u00dfenwand \u00e4"})", "import(Au\xC3\x9F"
                                                                                         "enwand \xC3\xA4) "},
        {R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"})", "count "},
        {R"({"type":"QVX__REQUEST_KU_OBJECT_INFO\u0000tail"})", "count "},
        // The first of two "type" members decides.
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","type":"QVX__REQUEST_KU_OBJECT_INFO","data":"y"})",
         "import(y) "},
        {R"({"type":"QVX__REQUEST_KU_OBJECT_INFO","type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"y"})",
         "count "},
        // Ignored whole.
        {R"({"type":"archicad_receive_layered_import","data":"x"})", ""},
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT "})", ""},
        {R"({"type":"QVX__REQUEST_KU_OBJECT_INFOX"})", ""},
        {R"({"type":"qvx__request_ku_object_info"})", ""},
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT"})", ""},
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":5})", ""},
        {R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":null})", ""},
        {R"({"type":null})", ""},
        {R"({"kind":"QVX__REQUEST_KU_OBJECT_INFO"})", ""},
        {R"([{"type":"QVX__REQUEST_KU_OBJECT_INFO"}])", ""},
        {R"("QVX__REQUEST_KU_OBJECT_INFO")", ""},
        {R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"} {})", ""},
        {R"({"type":"QVX__REQUEST_KU_OBJECT_INFO",})", ""},
        {"pong", ""},
        {"Hello2", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the described runs are only that request's.
        linktest::clearCommandRuns();
        parseJson(c.received.c_str());
        EXPECT_EQ(describe(runPosted()), c.runs) << c.received;
    }
}

TEST_F(Dispatch, OnlyTheImportRequestTestsItsCommand) {
    // The count request writes no command-test line; the import request writes the test's result
    // code, 0 here.
    parseJson(R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"})");
    EXPECT_EQ(lines.startingWith("ACAPI Command Test").size(), 0u);
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"x"})");
    EXPECT_EQ(lines.all(), std::vector<std::string>{"ACAPI Command Test0"});
    // Runs the posted import so that nothing is left over.
    runPosted();
}

TEST_F(Dispatch, EachImportCommandTakesTheTextOfItsOwnRequest) {
    // Both requests arrive before the host's main thread runs the first command.
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"first buildup"})");
    parseJson(R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"})");
    // The import double reads currentElementData when it runs, so each import seeing its own
    // request's text shows that the text goes with the command, while the shared slot is left
    // holding the last one.
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"second buildup"})");
    EXPECT_EQ(describe(runPosted()), "import(first buildup) count import(second buildup) ");
    EXPECT_EQ(*currentElementData.load(), "second buildup");
}

// Both commands run on the host's main thread inside an undoable step, and each completion is
// logged once.
TEST_F(Dispatch, CommandsRunOnTheMainThreadAsUndoableStepsAndReportTheirEnd) {
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"x"})");
    parseJson(R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"})");
    const std::vector<CommandRun> runs = runPosted();
    ASSERT_EQ(runs.size(), 2u);
    for (const CommandRun& run : runs) {
        EXPECT_TRUE(run.onHostMainThread) << run.work;
        EXPECT_TRUE(run.insideUndoableStep) << run.work;
    }
    EXPECT_EQ(host.count(ReportKind::Debug, commandDone), 2u);
}

TEST_F(Dispatch, CountRequestLeavesTheImportTextAlone) {
    currentElementData.store(std::make_shared<const std::string>("earlier text"));
    // A count request with data does not replace the text kept for imports.
    parseJson(R"({"type":"QVX__REQUEST_KU_OBJECT_INFO","data":"not for import"})");
    runPosted();
    EXPECT_EQ(*currentElementData.load(), "earlier text");
}

TEST_F(Dispatch, ImportThatCannotBePostedIsReportedAndNotImportedLater) {
    // While posting fails, both the import and the count are lost, each reported under its own
    // name and alerted.
    ASSERT_TRUE(host.host().injectFault("ACAPI_Command_CallFromEventLoop", APIERR_GENERAL));
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"lost"})");
    parseJson(R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"})");
    host.host().faults().clearAll();
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"next"})");

    // After the fault is cleared only the next import runs, with its own text and not the lost
    // one.
    EXPECT_EQ(describe(runPosted()), "import(next) ");
    const std::vector<std::string> reports = host.texts(ReportKind::Report);
    EXPECT_EQ(reports,
              (std::vector<std::string>{"ACAPI_Import_Command_CallFromEventLoop failed: APIERR_GENERAL",
                                        "ACAPI_Command_CallFromEventLoop failed: APIERR_GENERAL"}));
    EXPECT_EQ(host.texts(ReportKind::Alert).size(), 2u);
}

TEST_F(Dispatch, ImportWhoseStepTheHostRefusesLeavesNoTextForTheNextOne) {
    // The host refuses the undoable step, so the posted import does no work; the next import then
    // takes its own text rather than the refused one.
    ASSERT_TRUE(host.host().injectFault("ACAPI_CallUndoableCommand", APIERR_GENERAL));
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"refused"})");
    EXPECT_EQ(describe(runPosted()), "");
    host.host().faults().clearAll();
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"next"})");
    EXPECT_EQ(describe(runPosted()), "import(next) ");
}

TEST_F(Dispatch, FailedCommandTestIsOnlyWrittenAndTheImportPostedAllTheSame) {
    // The failed command test only writes its error code; the import is posted anyway.
    ASSERT_TRUE(host.host().injectFault("ACAPI_Command_Test", APIERR_BADID));
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"x"})");
    EXPECT_EQ(lines.all(), std::vector<std::string>{"ACAPI Command Test" + std::to_string(APIERR_BADID)});
    EXPECT_EQ(describe(runPosted()), "import(x) ");
}

TEST_F(Dispatch, CompletionCallbackLogsTheResult) {
    // Called directly: NoError logs commandDone, an error logs its number and reports its name.
    CommandCallBackProc(nullptr, nullptr, NoError);
    CommandCallBackProc(nullptr, nullptr, APIERR_GENERAL);
    EXPECT_EQ(host.texts(ReportKind::Debug),
              (std::vector<std::string>{commandDone, std::to_string(APIERR_GENERAL)}));
    EXPECT_EQ(host.texts(ReportKind::Report),
              std::vector<std::string>{"Command finished in event loop with Error: APIERR_GENERAL"});
}

// The network thread's stack is the size a host gives its threads; 1 MiB is common.
void* parseOnSmallStack(void* text) {
    // The text arrives through pthread's void pointer as a std::string.
    parseJson(static_cast<const std::string*>(text)->c_str());
    return nullptr;
}

TEST_F(Dispatch, DeeplyNestedTextsAreIgnoredWithoutHarm) {
    // A depth of 100000 nests far deeper than a 1 MiB stack would allow a parser with a frame per
    // level.
    constexpr std::size_t depth = 100000;
    // Balanced arrays, unclosed arrays and objects nested through their "type" members down to the
    // value 1.
    const std::string texts[] = {
        std::string(depth, '[') + std::string(depth, ']'),
        std::string(depth, '['),
        [] {
            std::string nested;
            for (std::size_t i = 0; i < depth; ++i) {
                nested += "{\"type\":";
            }
            return nested + "1" + std::string(depth, '}');
        }(),
    };
    for (const std::string& text : texts) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        // 1u << 20 is 1,048,576 bytes, the 1 MiB stack.
        pthread_attr_setstacksize(&attributes, 1u << 20);
        pthread_t thread;
        // const_cast is needed only for pthread_create's void pointer; the thread just reads the
        // text.
        ASSERT_EQ(pthread_create(&thread, &attributes, parseOnSmallStack, const_cast<std::string*>(&text)),
                  0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
    }
    // A normal import afterwards still posts, so the nested texts left no harm behind.
    parseJson(R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"after"})");
    EXPECT_EQ(describe(runPosted()), "import(after) ");
}

} // namespace
