// Waiting on a condition that gives no signal (a process's record, another process's state):
// checked again and again until it holds or the deadline has passed.
#pragma once

#include <chrono>
#include <functional>

namespace servicetest {

bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(10));

} // namespace servicetest
