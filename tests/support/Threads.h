// The threads of this process, as the kernel lists them: what a test counts to see that no thread
// was started or left behind.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace testsupport {

// Threads of this process now.
std::size_t threadCount();
// Whether the count came to `expected` before `timeout` passed.
bool waitForThreadCount(std::size_t expected, std::chrono::milliseconds timeout);
// The names of this process's threads, one a line, for a failure message.
std::string threadNames();

} // namespace testsupport
