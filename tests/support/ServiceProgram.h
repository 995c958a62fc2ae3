// web-service-sim run as a process with the arguments a test gives it: its standard output (the
// first line names the port) and error can be read at any time, and whole once it has ended. Its
// log is recorded to a file as well, for the report of a failed test, unless the test names its own.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestFolder.h"

namespace testsupport {

class ServiceProgram {
public:
    // The arguments follow the program's name. Throws when the process cannot be started.
    explicit ServiceProgram(const std::vector<std::string>& arguments);
    // Ends the service with SIGTERM, or SIGKILL when it does not end.
    ~ServiceProgram();
    ServiceProgram(const ServiceProgram&) = delete;
    ServiceProgram& operator=(const ServiceProgram&) = delete;

    // The port of the "listening on 127.0.0.1:PORT" line; 0 when it did not come in time.
    unsigned short port(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Sends SIGTERM and waits for the end; the exit status (see ChildProcess.h), or -1 when it did
    // not end in time.
    int terminate();
    // Waits for an end without a signal (a refused command line); as terminate().
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::string standardOutput() const;
    std::string standardError() const;

private:
    ChildLaunch launch(const std::vector<std::string>& arguments) const;

    TestFolder folder_{"ku-service"};
    ChildProcess process_;
};

} // namespace testsupport
