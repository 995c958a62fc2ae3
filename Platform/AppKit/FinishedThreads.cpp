#include "FinishedThreads.h"

#include <utility>

FinishedThreads& FinishedThreads::shared() {
    static FinishedThreads threads;
    return threads;
}

FinishedThreads::~FinishedThreads() {
    std::thread joiner;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        joiner = std::move(joiner_);
    }
    changed_.notify_one();
    if (joiner.joinable()) {
        joiner.join();
    }
    // Handed over after the joiner's last look.
    std::vector<std::thread> late;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        late.swap(finished_);
    }
    for (std::thread& thread : late) {
        thread.join();
    }
}

void FinishedThreads::add(std::thread finished) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(finished));
        if (!joiner_.joinable() && !stopping_) {
            joiner_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_one();
}

void FinishedThreads::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !finished_.empty(); });
        std::vector<std::thread> ending;
        ending.swap(finished_);
        if (ending.empty()) {
            return; // stopping, and nothing is left to join
        }
        lock.unlock();
        for (std::thread& thread : ending) {
            thread.join();
        }
        lock.lock();
    }
}
