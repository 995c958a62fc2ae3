// The processes of this machine that run a given program, found by their executable.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// Processes whose executable is that file (a canonical path); one that has ended and waits to be
// reaped has no executable any more and is not among them.
std::vector<pid_t> processesRunning(const std::string& executable);

} // namespace testsupport
