// A failed test shows what the programs it started wrote, the web service's log included; a test
// that passes shows none of it.
#include <gtest/gtest.h>

#include "ChildProcess.h"

namespace {

using namespace std::chrono_literals;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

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
        EXPECT_EQ(has(shown, ", exit status 0): standard error ===="), c.shown);
        EXPECT_EQ(has(shown, "==== web-service-sim (pid "), c.shown);
        EXPECT_EQ(has(shown, "): log ====\n"), c.shown);
        EXPECT_EQ(has(shown, "/control/send?" + marker), c.shown);
    }
}

} // namespace
