/*
 * Keeps pending tasks in a deque guarded by one mutex. post appends and wakes waiters, and take
 * pops the front. The run methods call each task outside the lock, so a task may post more without
 * deadlock.
 */
#include "EventLoop.h"

namespace hostsim {

void EventLoop::post(Task task) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        tasks.push_back(std::move(task));
    }
    posted.notify_all();
}

std::size_t EventLoop::pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return tasks.size();
}

bool EventLoop::take(Task& task, Clock::time_point deadline, bool waitForMore) {
    std::unique_lock<std::mutex> lock(mutex);
    if (waitForMore) {
        posted.wait_until(lock, deadline, [this] { return !tasks.empty(); });
    }
    if (tasks.empty()) {
        return false;
    }
    task = std::move(tasks.front());
    tasks.pop_front();
    return true;
}

bool EventLoop::runUntilIdle(Clock::time_point deadline) {
    Task task;
    // The clock is checked before each task, so a long task can run past the deadline, but no task
    // starts after it.
    while (Clock::now() < deadline && take(task, deadline, false)) {
        task();
    }
    return pending() == 0;
}

void EventLoop::runUntil(Clock::time_point deadline) {
    Task task;
    while (Clock::now() < deadline) {
        if (take(task, deadline, true)) {
            task();
        }
    }
}

std::size_t EventLoop::discard() {
    std::lock_guard<std::mutex> lock(mutex);
    const std::size_t count = tasks.size();
    tasks.clear();
    return count;
}

} // namespace hostsim
