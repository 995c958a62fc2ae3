#include "NSOperationQueue.h"

#include "FinishedThreads.h"
#include "ThreadStart.h"

#include <glib.h>

#include <system_error>

NSOperationQueue::NSOperationQueue(std::string name) : name_(std::move(name)) {
    // Its threads are handed there when they end; it must outlive this queue.
    FinishedThreads::shared();
}

NSOperationQueue::~NSOperationQueue() {
    std::thread last;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        blocks_.clear();
        last = std::move(thread_);
    }
    if (last.joinable()) {
        last.join();
    }
}

bool NSOperationQueue::isCurrent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return draining_ && runner_ == std::this_thread::get_id();
}

void NSOperationQueue::addOperationWithBlock(std::function<void()> block) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
        return;
    }
    blocks_.push_back(std::move(block));
    if (draining_) {
        return;
    }
    startDraining();
}

// Called with the lock held. The thread before, if any, has handed itself over for joining: thread_
// is free. A start that fails leaves the blocks waiting and the queue idle, so that the next block
// added tries again and the blocks still run in order.
void NSOperationQueue::startDraining() {
    try {
        thread_ = ku::startThread([this] { run(); });
    } catch (const std::system_error& error) {
        g_warning("%s: cannot start a thread (%s); its blocks wait for the next one added", name_.c_str(),
                  error.what());
        return;
    }
    draining_ = true;
    runner_ = thread_.get_id();
}

void NSOperationQueue::run() {
    for (;;) {
        std::function<void()> block;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || blocks_.empty()) {
                draining_ = false;
                // Unless the queue is being destroyed, which then joins this thread itself, the
                // thread is joined as soon as it has ended, not when the queue next gets work.
                std::thread self = std::move(thread_);
                if (self.joinable()) {
                    FinishedThreads::shared().add(std::move(self));
                }
                return;
            }
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        block();
    }
}
