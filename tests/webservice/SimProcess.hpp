#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace simtest {

// web-service-sim run as a process. Its standard output comes through a pipe (the first line
// names the port), its standard error goes to a file; both can be read once it has ended.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The port of the "listening on 127.0.0.1:PORT" line; 0 when it did not come in time.
    unsigned short port();
    // Sends SIGTERM and waits for the end; the exit status, or -1 when it did not end in time.
    int terminate();
    // Waits for an end without a signal (a refused command line); as terminate().
    int wait_for_exit();
    std::string standard_output() const { return output_; }
    std::string standard_error() const;

private:
    bool read_until(bool (*done)(const std::string&), int timeout_ms);

    pid_t pid_ = -1;
    int output_pipe_ = -1;
    std::string output_;
    std::string folder_;
    std::string error_file_;
};

// A fresh folder for one test's files.
std::string make_temp_folder();

} // namespace simtest
