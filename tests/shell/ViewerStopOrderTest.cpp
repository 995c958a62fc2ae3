// Two viewers of two host folders run at once, both at a path that ends like the install place's
// viewer: each stop of the add-on ends only the first one it finds in the process list.
#include <csignal>
#include <string>
#include <sys/wait.h>

#include "ShellFixture.h"
#include "Waiting.h"

namespace shelltest {
namespace {

using ViewerStopOrder = StartedShellTest;

// Closes the open palette, which stops the running viewer, and answers what the add-on wrote
// to standard output meanwhile.
std::string closeAndCaptureOutput(hostsim::Host& host) {
    testing::internal::CaptureStdout();
    const bool closed = host.closePalette();
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(closed);
    return output;
}

// The stand-in has ended, not only recorded the signal: until then it is still a viewer in the
// process list (a sanitizer's exit checks take a while). It stays a zombie of this process,
// which has no executable path, until its Decoy reaps it.
bool ended(pid_t pid) {
    return testsupport::waitUntil(
        [pid] {
            siginfo_t info{};
            return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                   info.si_pid == pid;
        },
        settleTimeout);
}

std::string stopLine(pid_t pid) {
    return "\n KU Browser Pid " + std::to_string(pid) + "\n\n";
}

TEST_F(ViewerStopOrder, OnlyTheFirstViewerFoundGetsTheStopSignal) {
    const std::string viewerInHostFolder = installedViewer().substr(hostFolder().size());
    const Decoy one(recordsFolder() + "/host-one" + viewerInHostFolder);
    const Decoy two(recordsFolder() + "/host-two" + viewerInHostFolder);
    // The process list is walked in ascending order of process identifiers.
    const Decoy& first = one.pid() < two.pid() ? one : two;
    const Decoy& second = one.pid() < two.pid() ? two : one;

    openPalette();
    EXPECT_EQ(closeAndCaptureOutput(host), stopLine(first.pid()));
    EXPECT_TRUE(testsupport::waitUntil([&] { return terminated(first.pid()); }, settleTimeout));
    EXPECT_TRUE(second.alive()) << "a second viewer was signalled by the same stop";
    ASSERT_TRUE(ended(first.pid()));

    openPalette();
    EXPECT_EQ(closeAndCaptureOutput(host), stopLine(second.pid()));
    EXPECT_TRUE(testsupport::waitUntil([&] { return terminated(second.pid()); }, settleTimeout));
    ASSERT_TRUE(ended(second.pid()));

    openPalette();
    EXPECT_EQ(closeAndCaptureOutput(host), "") << "a stop with no viewer running signalled something";
}

} // namespace
} // namespace shelltest
