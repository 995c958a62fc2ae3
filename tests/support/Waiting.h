// Waiting on a condition that gives no signal (a process's record, another thread's flags, a
// window's layout): checked again and again until it holds or the deadline has passed.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Answers whether `holds` came true before `timeout` passed, pausing `interval` between checks. A
// check that has to drive something first (an event loop, a simulated host) does so inside `holds`.
bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout,
               std::chrono::microseconds interval = std::chrono::milliseconds(5));

} // namespace testsupport
