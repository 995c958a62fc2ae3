// What the programs of a failed test wrote, shown at the test's end: the standard output and error
// of every process that the test started or that ended during it, and of those still running that
// its suite's set-up started (such as a shared display), and further files such as the web
// service's log, so that a cause that lies in another stream than the one a test looks at is not
// lost. One listener of the test program does it for every test; ChildProcess reports to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace testsupport {

struct ReportedChild {
    std::string program;
    pid_t pid = -1;
    // Each file under its heading.
    std::vector<std::pair<std::string, std::filesystem::path>> files;
};

// A process has started; while it runs, its files are read when the test that started it fails,
// or, started outside a test, any test of the suite whose set-up started it; once it outlives that
// suite, or when the test program started it before any suite, any test.
std::uint64_t reportChildStarted(ReportedChild child);
// It has ended: its files are read now, as their folders may go before the test ends.
void reportChildEnded(std::uint64_t id, int exitStatus);

} // namespace testsupport
