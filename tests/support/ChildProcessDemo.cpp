// A test program that the launcher's and the report's own tests run: one test fails and one
// passes, each after a program and the web service it started have written their streams and log,
// and one leaves a program running and waits to be killed.
#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <unistd.h>

#include "ChildProcess.h"
#include "ServiceProcess.h"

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

} // namespace
