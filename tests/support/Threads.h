// The threads of this process, as the kernel lists them: what a test counts to see that no thread
// was started or left behind.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace testsupport {

// Threads of this process now.
std::size_t threadCount();
// Threads of another process now; 0 once it has ended.
std::size_t threadCount(pid_t pid);
// Whether the count came to `expected` before `timeout` passed.
bool waitForThreadCount(std::size_t expected, std::chrono::milliseconds timeout);
// The names of this process's threads, one a line, for a failure message.
std::string threadNames();

// The stack size a new thread gets when it asks for none.
std::size_t defaultStackSize();
// The regions of this process's address space that hold a thread's stack: live, ended and not
// joined, or kept by the C library for reuse.
std::size_t threadStackMappings();

} // namespace testsupport
