// A failed test shows what the programs it started wrote, the web service's log included, and what
// the programs of its suite's set-up wrote while they run; a test that passes shows none of it.
#include <gtest/gtest.h>

#include "ChildProcess.h"

namespace {

using namespace std::chrono_literals;

// Whether part occurs anywhere in text.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The demo runs as a process of its own, filtered to one test, and the report it prints goes to
// its standard output. Fails exits with 1 and prints the report; Passes exits with 0 and prints
// none.
TEST(ChildOutputReport, AFailedTestShowsEveryStreamOfItsProgramsAndAPassedOneNone) {
    const struct {
        const char* test;
        int status;
        bool shown;
    } cases[] = {{"Fails", 1, true}, {"Passes", 0, false}};
    for (const auto& c : cases) {
        testsupport::ChildLaunch launch;
        launch.program = KU_CHILD_PROCESS_DEMO;
        launch.arguments = {std::string("--gtest_filter=Demo.") + c.test};
        testsupport::ChildProcess demo(launch);
        ASSERT_EQ(demo.waitFor(120s), c.status) << demo.output() << demo.errors();
        const std::string shown = demo.output();
        SCOPED_TRACE(shown);
        const std::string marker = c.shown ? "failing" : "passing";
        EXPECT_EQ(has(shown, marker + " on standard output\n"), c.shown);
        EXPECT_EQ(has(shown, marker + " on standard error\n"), c.shown);
        // The shell ended during the test, so its heading carries an exit status instead of "still
        // running".
        EXPECT_EQ(has(shown, ", exit status 0): standard error ===="), c.shown);
        // The web service started by writeStreams is reported under its own heading, with its log
        // as a further file.
        EXPECT_EQ(has(shown, "==== web-service-sim (pid "), c.shown);
        EXPECT_EQ(has(shown, "): log ====\n"), c.shown);
        // The refused request still appears in the service's log.
        EXPECT_EQ(has(shown, "/control/send?" + marker), c.shown);
    }
}

// Both suites run in one demo process, so the report for SuiteDemo.Fails comes before
// AfterSuiteDemo.Fails starts and the report for AfterSuiteDemo.Fails after it.
TEST(ChildOutputReport, AFailedTestAlsoShowsTheProgramsOfItsSuitesSetUpWhileTheyRun) {
    testsupport::ChildLaunch launch;
    launch.program = KU_CHILD_PROCESS_DEMO;
    launch.arguments = {"--gtest_filter=SuiteDemo.Fails:AfterSuiteDemo.Fails"};
    testsupport::ChildProcess demo(launch);
    ASSERT_EQ(demo.waitFor(120s), 1) << demo.output() << demo.errors();
    const std::string output = demo.output();
    // Splitting here keeps each test's report apart from the other's.
    const std::string::size_type next = output.find("[ RUN      ] AfterSuiteDemo.Fails");
    ASSERT_NE(next, std::string::npos) << output;
    const std::string inSuite = output.substr(0, next);
    const std::string afterSuite = output.substr(next);
    const struct {
        const std::string& report;
        const char* program;
        bool shown;
    } cases[] = {
        {inSuite, "the suite's program", true},
        {inSuite, "the run's program", true},
        // Stopped when its suite ended.
        {afterSuite, "the suite's program", false},
        // Outlived the suite that started it.
        {afterSuite, "the run's program", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(has(c.report, c.program), c.shown) << c.program;
        // The heading of a running program is followed directly by the line it wrote.
        EXPECT_EQ(has(c.report, std::string("still running): standard output ====\n") + c.program +
                                    " on standard output\n"),
                  c.shown)
            << c.program;
    }
}

} // namespace
