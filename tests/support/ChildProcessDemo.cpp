// A test program that the launcher's and the report's own tests run: one test fails and one
// passes, each after a program and the web service it started have written their streams and log,
// one leaves a program running and waits to be killed, and a suite starts programs in its set-up,
// one for itself and one that outlives it, before its test and the next suite's fail.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "ChildProcess.h"
#include "ServiceProcess.h"
#include "Waiting.h"

namespace {

using namespace std::chrono_literals;

void writeStreams(const std::string& marker) {
    testsupport::ChildLaunch launch;
    launch.program = "/bin/sh";
    launch.arguments = {"-c", "echo \"$1 on standard output\"; echo \"$1 on standard error\" >&2", "sh",
                        marker};
    testsupport::ChildProcess child(launch);
    ASSERT_EQ(child.waitFor(30s), 0);

    testsupport::ServiceOptions options;
    options.port = 0;
    const testsupport::ServiceProcess service(options);
    // Refused, as no add-on is connected, and logged all the same.
    EXPECT_THROW(service.post("/control/send?" + marker), std::runtime_error);
}

TEST(Demo, Fails) {
    writeStreams("failing");
    ADD_FAILURE() << "on purpose";
}

TEST(Demo, Passes) {
    writeStreams("passing");
}

TEST(Demo, LeavesAProgramRunning) {
    testsupport::ChildLaunch launch;
    launch.program = "sleep";
    launch.arguments = {"600"};
    const testsupport::ChildProcess child(launch);
    std::cout << "started " << child.pid() << std::endl;
    ::pause();
}

// A program that writes its marker and runs until it is stopped, as a display does.
std::unique_ptr<testsupport::ChildProcess> startServing(const std::string& marker) {
    testsupport::ChildLaunch launch;
    launch.program = "/bin/sh";
    launch.arguments = {"-c", "echo \"$1 on standard output\"; exec sleep 600", "sh", marker};
    auto child = std::make_unique<testsupport::ChildProcess>(launch);
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return child->output().find(marker) != std::string::npos; }, 30s))
        << marker;
    return child;
}

std::unique_ptr<testsupport::ChildProcess>& suiteProgram() {
    static std::unique_ptr<testsupport::ChildProcess> program;
    return program;
}

// Stopped only at the test program's end, as the display that GTK keeps.
std::unique_ptr<testsupport::ChildProcess>& programOfTheRun() {
    static std::unique_ptr<testsupport::ChildProcess> program;
    return program;
}

class SuiteDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suiteProgram() = startServing("the suite's program");
        programOfTheRun() = startServing("the run's program");
    }
    static void TearDownTestSuite() { suiteProgram().reset(); }
};

TEST_F(SuiteDemo, Fails) {
    writeStreams("failing");
    ADD_FAILURE() << "on purpose";
}

TEST(AfterSuiteDemo, Fails) {
    ADD_FAILURE() << "on purpose";
}

} // namespace
