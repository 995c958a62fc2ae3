// What the import flood test and its benchmark share: host-sim with the add-on flooded with import
// requests by a scripted service on the service port.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "HostSimProcess.h"

namespace testsupport {

// An import request for a wall of its own, so that every import is a success of its own.
std::string floodImportRequest(int n);

// Marks a service script's end however it ends, a failed step included.
class EndMark {
public:
    explicit EndMark(std::atomic<bool>& ended) : ended(ended) {}
    ~EndMark() { ended = true; }
    EndMark(const EndMark&) = delete;
    EndMark& operator=(const EndMark&) = delete;

private:
    std::atomic<bool>& ended;
};

// Lets the host's event loop run in turns of 0.2 s until `reached` or `ended` is set, or the limit
// has passed: the commands that the network thread posts run only while the loop runs. Unlike
// HostSimProcess::runUntil it asks for no dump, which a flooded project makes long. Answers `reached`.
bool runHostUntil(HostSimProcess& host, const std::atomic<bool>& reached, const std::atomic<bool>& ended,
                  std::chrono::milliseconds limit);

} // namespace testsupport
