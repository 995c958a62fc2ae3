// The main thread's event loop. Commands are posted from any thread and run
// on the main thread only, one at a time, in the order they were posted.
#ifndef HOSTSIM_EVENTLOOP_H
#define HOSTSIM_EVENTLOOP_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace hostsim {

class EventLoop {
public:
    using Clock = std::chrono::steady_clock;
    using Task = std::function<void()>;

    // Any thread.
    void post(Task task);
    std::size_t pending() const;

    // Main thread. Runs tasks until none is pending or the deadline has come;
    // true when the loop went idle.
    bool runUntilIdle(Clock::time_point deadline);
    // Main thread. Runs tasks as they come until the deadline.
    void runUntil(Clock::time_point deadline);
    // Drops what is still pending; answers how many.
    std::size_t discard();

private:
    // Takes the next task, waiting for one until the deadline.
    bool take(Task& task, Clock::time_point deadline, bool waitForMore);

    mutable std::mutex mutex;
    std::condition_variable posted;
    std::deque<Task> tasks;
};

} // namespace hostsim

#endif
