// A program that a test starts as a process of its own: the one way the tests start programs.
// Its standard output and error go to files, which a failed test shows (see ChildOutputReport.h).
// The process ends with the object, and through its death signal with the test program when that
// dies; the signal goes as well when the thread that started it ends, so a test starts programs
// from threads that live as long as the programs.
//
// Exit status: the program's exit code, or 128 + the signal's number when a signal ended it, as a
// shell says it (signalExitStatus).
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "Descriptor.h"
#include "TestFolder.h"

namespace testsupport {

constexpr int signalExitStatus(int signal) {
    return 128 + signal;
}

struct ChildLaunch {
    // A path, or a name looked up in PATH.
    std::string program;
    // The program's name for itself (argv[0]); empty: the program as given.
    std::string name;
    std::vector<std::string> arguments;
    // The whole environment; none: this process's own.
    std::optional<std::map<std::string, std::string>> environment;
    // Standard input: this file; without it a pipe that write() feeds when inputPipe is set,
    // otherwise /dev/null.
    std::filesystem::path inputFile;
    bool inputPipe = false;
    // Where standard output and error go; empty: files of the process's own.
    std::filesystem::path outputFile;
    std::filesystem::path errorFile;
    // Further files the program writes, shown with its streams when the test fails, each under
    // its heading.
    std::vector<std::pair<std::string, std::filesystem::path>> reportedFiles;
    // Descriptors of this process, close-on-exec, that the program gets at the same numbers.
    std::vector<int> keptDescriptors;
    // A CA bundle mounted over the system's one for the program alone (see ChildTrustStore.h).
    std::filesystem::path trustBundle;
    // Sent to the program when the thread that started it ends.
    int deathSignal = SIGKILL;
};

class ChildProcess {
public:
    // Throws when the process cannot be started; a program that cannot be run ends with 126 and
    // says why on its standard error.
    explicit ChildProcess(const ChildLaunch& launch);
    // Kills a process still running, and reaps it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // No effect once the process has been reaped.
    void signal(int number) const;
    // Reaps the process once it has ended.
    bool running();
    // The exit status once the process has ended within the limit; -1 when something else reaped it.
    std::optional<int> waitFor(std::chrono::milliseconds limit);
    // Sends the signal, and SIGKILL when the process has not ended within the grace; the exit status.
    int stop(int signal, std::chrono::milliseconds grace);

    // Feeds the standard input pipe; throws when the program no longer reads it.
    void write(const std::string& text);
    void closeInput() { input_.reset(); }

    // Everything the program wrote so far.
    std::string output() const;
    std::string errors() const;

private:
    void start(const ChildLaunch& launch);
    void reap(int options);
    bool writeAll(const std::string& text);

    std::optional<TestFolder> folder_;
    std::filesystem::path outputFile_;
    std::filesystem::path errorFile_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    Descriptor input_;
    std::uint64_t reportId_ = 0;
};

} // namespace testsupport
