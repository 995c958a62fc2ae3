#pragma once
// The one place where the platform's queues start a thread. A start can fail (std::system_error,
// when the system has no thread to give); keeping every start behind this one function lets a
// test make it fail.

#include <functional>
#include <thread>

namespace ku {

std::thread startThread(std::function<void()> body);

} // namespace ku
