#pragma once
// Joins the threads that have ended their work, at once, from a thread of its own. A thread cannot
// join itself, and one that has ended but is not joined keeps its stack mapped: an operation
// queue's thread ends when its queue runs empty, and a queue may then stay idle for the rest of
// the process.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class FinishedThreads {
public:
    // Made before the first operation queue, so that it is destroyed after every queue that lives
    // as long as the process.
    static FinishedThreads& shared();

    FinishedThreads(const FinishedThreads&) = delete;
    FinishedThreads& operator=(const FinishedThreads&) = delete;
    // Joins every thread handed over, then its own.
    ~FinishedThreads();

    // Called by a thread that is about to end, with its own handle; it must touch nothing that its
    // owner may destroy from here on.
    void add(std::thread finished);

private:
    FinishedThreads() = default;
    void startJoiner();
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> finished_;
    bool stopping_ = false;
    // Started with the first thread handed over, or, when that start fails, with a later one.
    std::thread joiner_;
};
