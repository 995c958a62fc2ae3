// host-sim (the build's or an installed one) as a process of its own: its script comes on standard
// input, either whole from the start or line by line through a pipe while it runs, and its standard
// output and error are kept in files that can be read at any time.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestFolder.h"

namespace testsupport {

struct HostSimLaunch {
    std::string program;
    std::vector<std::string> arguments;
    // The whole environment of the host; empty: this process's own.
    std::map<std::string, std::string> environment;
    // A CA bundle mounted over the system's one for the host and its children alone (needs the
    // right to make a mount namespace); empty: the system's own.
    std::string trustBundle;
};

class HostSimProcess {
public:
    // The script comes through a pipe, as send() gives it. Throws when the host cannot be started.
    explicit HostSimProcess(const HostSimLaunch& launch);
    // The whole script is there from the start; the host reads it to its end.
    HostSimProcess(const HostSimLaunch& launch, const std::string& script);
    // Kills a host still running.
    ~HostSimProcess();
    HostSimProcess(const HostSimProcess&) = delete;
    HostSimProcess& operator=(const HostSimProcess&) = delete;

    // Script lines; a last line without its end gets one.
    void send(const std::string& lines);

    // Asks for a dump and waits for it: every line sent before it has run by then. Answers the
    // dump, empty when it did not come in time.
    std::string dump(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Lets the host's event loop run in short turns until the condition holds or the deadline has
    // passed: commands that the add-on's network thread posts run only while the loop runs.
    bool runUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout);

    // Ends the script and waits for the end: the exit status (see ChildProcess.h), -1 when the host
    // has not ended within minutes.
    int finish();
    // Sends quit, ends the script; the exit status once the host has ended within the limit.
    std::optional<int> quit(std::chrono::milliseconds limit);

    // Everything the host wrote so far: its standard output (dumps and the add-on's lines) and its
    // standard error (the host's reports).
    std::string output() const;
    std::string errors() const;

    pid_t pid() const { return process->pid(); }

private:
    void start(const HostSimLaunch& launch, const std::string* script);

    TestFolder folder{"ku-host-sim"};
    std::unique_ptr<ChildProcess> process;
};

// What a host-sim run to its end left.
struct HostSimRun {
    int status = -1; // the exit status, as finish() answers it
    std::string out;
    std::string err;
};

// Runs host-sim with the whole script on its standard input and waits for its end.
HostSimRun runHostSim(const HostSimLaunch& launch, const std::string& script);

} // namespace testsupport
