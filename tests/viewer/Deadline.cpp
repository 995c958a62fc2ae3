/*
 * Polls a condition until a deadline, running the caller's step or else sleeping 10 ms between
 * polls.
 */
#include "Deadline.h"

#include <thread>

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
               const std::function<void()>& step) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            // At the deadline the condition is checked once more, so a step that made it true on
            // its last turn still counts.
            return condition();
        }
        if (step) {
            step();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}
