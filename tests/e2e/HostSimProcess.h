// host-sim from an installed host folder as a process of its own, driven line by line through its
// standard input, with its standard output and error kept. The local test authority is trusted by
// the system trust store of the process's own mount namespace, which the viewer that the add-on
// starts inherits: the way a user adds a certificate to the trust store of their own machine.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>

namespace e2etest {

struct HostSimLaunch {
    std::string program;
    std::map<std::string, std::string> environment;
    // A CA bundle mounted over the system's one for this process and its children alone.
    std::string trustBundle;
};

class HostSimProcess {
public:
    explicit HostSimProcess(const HostSimLaunch& launch);
    // Kills a host still running.
    ~HostSimProcess();
    HostSimProcess(const HostSimProcess&) = delete;
    HostSimProcess& operator=(const HostSimProcess&) = delete;

    // One script line.
    void send(const std::string& line);

    // Asks for a dump and waits for it: every line sent before it has run by then. Answers the
    // dump, empty when it did not come in time.
    std::string dump(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Lets the host's event loop run in short turns until the condition holds or the deadline has
    // passed: commands that the add-on's network thread posts run only while the loop runs.
    bool runUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout);

    // Ends the script; the wait status once the process has ended within the limit.
    std::optional<int> quit(std::chrono::milliseconds limit);

    // Everything the host wrote so far: its standard output (dumps and the add-on's lines) and its
    // standard error (the host's reports).
    std::string output() const;
    std::string errors() const;

private:
    void keep(int fd, std::string& into, bool countDumps);

    pid_t pid = -1;
    int input = -1;
    mutable std::mutex mutex;
    std::condition_variable grew;
    std::string out;
    std::string err;
    std::size_t dumps = 0; // dumps whose end has come
    std::thread outReader;
    std::thread errReader;
};

} // namespace e2etest
