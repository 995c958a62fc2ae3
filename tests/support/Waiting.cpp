/*
 * Polls a condition on the steady clock, sleeping a fixed interval between checks, until it holds
 * or the deadline has passed.
 */
#include "Waiting.h"

#include <thread>

namespace testsupport {

bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout,
               std::chrono::microseconds interval) {
    // The condition is checked before the clock, so even a zero timeout gets one check.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (holds()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
}

} // namespace testsupport
