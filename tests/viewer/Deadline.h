#pragma once
// Waiting for a condition with a deadline instead of sleeping for a guessed time.

#include <chrono>
#include <functional>

// Polls the condition until it holds or the time is up; answers whether it held. Between polls it
// runs the given step (e.g. one turn of an event loop) or yields briefly.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
               const std::function<void()>& step = {});
