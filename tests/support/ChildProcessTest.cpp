// The launcher that every test uses to start a program: how a child's end reads, what the program
// finds at its start, and that it does not outlive the test program.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <stdexcept>

#include "ChildProcess.h"
#include "Descriptor.h"
#include "Files.h"
#include "ScopedSignals.h"
#include "ScopedVariable.h"
#include "TestFolder.h"
#include "Waiting.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildLaunch;
using testsupport::ChildProcess;
using testsupport::signalExitStatus;

ChildLaunch shell(const std::string& command) {
    ChildLaunch launch;
    launch.program = "/bin/sh";
    launch.arguments = {"-c", command};
    return launch;
}

TEST(ChildProcess, AnEndReadsAsAShellSaysIt) {
    const struct {
        const char* command;
        int status;
    } cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"kill -TERM $$", signalExitStatus(SIGTERM)},
        {"kill -KILL $$", signalExitStatus(SIGKILL)},
    };
    for (const auto& c : cases) {
        ChildProcess child(shell(c.command));
        EXPECT_EQ(child.waitFor(30s), c.status) << c.command;
        EXPECT_FALSE(child.running()) << c.command;
    }
}

TEST(ChildProcess, StopSignalsFirstAndAProgramFoundInThePathEnds) {
    ChildLaunch launch;
    launch.program = "sleep";
    launch.arguments = {"60"};
    ChildProcess child(launch);
    EXPECT_TRUE(child.running());
    EXPECT_EQ(child.stop(SIGTERM, 30s), signalExitStatus(SIGTERM));
}

TEST(ChildProcess, WritingToAProgramThatHasEndedThrowsAndLeavesTheTestRunning) {
    ChildLaunch launch = shell("exit 0");
    launch.inputPipe = true;
    ChildProcess child(launch);
    ASSERT_EQ(child.waitFor(30s), 0);
    EXPECT_THROW(child.write("quit\n"), std::runtime_error);
}

TEST(ChildProcess, AProgramThatCannotRunEndsWith126AndSaysWhy) {
    ChildLaunch launch;
    launch.program = "/nonexistent/program";
    ChildProcess child(launch);
    EXPECT_EQ(child.waitFor(30s), 126);
    EXPECT_EQ(child.errors(), "exec /nonexistent/program: No such file or directory\n");
}

TEST(ChildProcess, TheProgramStartsWithDefaultSignalsAndOnlyTheDescriptorsItIsGiven) {
    // As a test that serves pages ignores SIGPIPE, for the scope.
    const testsupport::ScopedSignals signals({SIGUSR2}, {SIGUSR1});
    const testsupport::Descriptor kept(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 40));
    // Opened without close-on-exec, as a library of the test process might.
    const testsupport::Descriptor leaked(::fcntl(STDIN_FILENO, F_DUPFD, 41));
    ASSERT_EQ(kept.get(), 40);
    ASSERT_EQ(leaked.get(), 41);

    ChildLaunch status;
    status.program = "cat";
    status.arguments = {"/proc/self/status"};
    ChildProcess cat(status);
    ASSERT_EQ(cat.waitFor(30s), 0) << cat.errors();
    EXPECT_NE(cat.output().find("SigBlk:\t0000000000000000\n"), std::string::npos) << cat.output();
    EXPECT_NE(cat.output().find("SigIgn:\t0000000000000000\n"), std::string::npos) << cat.output();

    ChildLaunch descriptors;
    descriptors.program = "ls";
    descriptors.arguments = {"/proc/self/fd"};
    descriptors.keptDescriptors = {kept.get()};
    ChildProcess ls(descriptors);
    ASSERT_EQ(ls.waitFor(30s), 0) << ls.errors();
    // 3 is the listing's own, open while ls reads the folder.
    EXPECT_EQ(ls.output(), "0\n1\n2\n3\n40\n");
}

// Gone, or ended and waiting for whoever reaps the orphans.
bool ended(const std::string& pid) {
    const std::string stat = testsupport::readFile("/proc/" + pid + "/stat");
    const std::string::size_type name = stat.rfind(')');
    return name == std::string::npos || stat.compare(name, 4, ") Z ") == 0;
}

TEST(ChildProcess, DoesNotOutliveATestProgramThatDies) {
    // The demo, killed, cannot remove the folder it makes for its program: it makes it in a
    // temporary folder of this test's own, which goes with the test.
    const testsupport::TestFolder temporary;
    const testsupport::ScopedVariable temporaryVariable("TMPDIR", temporary.string());
    ChildLaunch launch;
    launch.program = KU_CHILD_PROCESS_DEMO;
    launch.arguments = {"--gtest_filter=Demo.LeavesAProgramRunning"};
    ChildProcess demo(launch);
    const std::string prefix = "started ";
    std::string pid;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            const std::string output = demo.output();
            const std::string::size_type at = output.find(prefix);
            const std::string::size_type end = output.find('\n', at);
            pid = at == std::string::npos || end == std::string::npos
                      ? std::string()
                      : output.substr(at + prefix.size(), end - at - prefix.size());
            return !pid.empty();
        },
        60s))
        << demo.output() << demo.errors();
    ASSERT_FALSE(ended(pid));
    demo.stop(SIGKILL, 0s);
    EXPECT_TRUE(testsupport::waitUntil([&] { return ended(pid); }, 30s)) << "process " << pid;
}

} // namespace
