#include "FinishedThreads.h"

#include "ThreadStart.h"

#include <glib.h>

#include <system_error>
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
            startJoiner();
        }
    }
    changed_.notify_one();
}

// Called with the lock held, from a thread in its last steps: nothing may be thrown back at it. A
// start that fails keeps the threads in the list; the next one handed over tries again, and the
// destructor joins whatever is left.
void FinishedThreads::startJoiner() {
    try {
        joiner_ = ku::startThread([this] { run(); });
    } catch (const std::system_error& error) {
        g_warning("cannot start the thread that joins ended threads (%s); the next one ended tries again",
                  error.what());
    }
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
