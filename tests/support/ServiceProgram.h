// web-service-sim run as a process with the arguments a test gives it: its standard output read
// as it comes (the first line names the port), its standard error kept in a file; both can be
// read at any time, and whole once it has ended.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "TestFolder.h"

namespace testsupport {

class ServiceProgram {
public:
    // The arguments follow the program's name. Throws when the process cannot be started.
    explicit ServiceProgram(const std::vector<std::string>& arguments);
    ~ServiceProgram();
    ServiceProgram(const ServiceProgram&) = delete;
    ServiceProgram& operator=(const ServiceProgram&) = delete;

    // The port of the "listening on 127.0.0.1:PORT" line; 0 when it did not come in time.
    unsigned short port(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Sends SIGTERM and waits for the end; the exit status, or -1 when it did not end in time.
    int terminate();
    // Waits for an end without a signal (a refused command line); as terminate().
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::string standardOutput() const;
    std::string standardError() const;

private:
    bool waitForOutput(bool (*done)(const std::string& output, bool ended),
                       std::chrono::milliseconds timeout);
    void readOutput(int fd);

    TestFolder folder_{"ku-service"};
    pid_t pid_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool ended_ = false;
    std::thread reader_;
};

} // namespace testsupport
