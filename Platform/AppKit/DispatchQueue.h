#pragma once
// The main queue: work handed to it runs on the thread that runs the application's event loop,
// one item at a time, after the current event.

#include <functional>

class DispatchQueue {
public:
    static DispatchQueue& main();
    // Callable from any thread.
    void async(std::function<void()> work);

private:
    DispatchQueue() = default;
};
