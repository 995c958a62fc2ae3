#pragma once
// browsePane run as the add-on runs it: a process of its own, here with an environment and a home
// folder of the test's, its standard output and error in files, and the local test authority
// trusted by the system trust store of its own private mount namespace (see trustBundle).

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "ChildProcess.h"

struct ViewerLaunch {
    std::filesystem::path program;
    std::vector<std::string> arguments; // after the program name
    std::map<std::string, std::string> environment;
    std::filesystem::path outputFile;
    std::filesystem::path errorFile;
    // A CA bundle mounted over the system's trust store for this process alone (the system's own
    // bundle plus the test root), the way a user adds a certificate to the trust store of their own
    // machine. Empty: the system's trust store as it is.
    std::filesystem::path trustBundle;
};

class ViewerProcess {
public:
    // Kills a viewer still running when it goes.
    explicit ViewerProcess(const ViewerLaunch& launch);

    pid_t pid() const { return process_.pid(); }
    void signal(int number) const { process_.signal(number); }
    // The exit status once the process has ended within the limit (see ChildProcess.h).
    std::optional<int> waitForExit(std::chrono::milliseconds limit) { return process_.waitFor(limit); }
    bool running() { return process_.running(); }

private:
    testsupport::ChildProcess process_;
};
