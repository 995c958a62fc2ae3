#include "NSOperationQueue.h"

NSOperationQueue::NSOperationQueue(std::string name) : name_(std::move(name)) {}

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
    std::thread ended;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        blocks_.push_back(std::move(block));
        if (draining_) {
            return;
        }
        // The thread before has taken its last block and is on its way out: joined below, outside
        // the lock it may still be waiting for.
        ended = std::move(thread_);
        draining_ = true;
        thread_ = std::thread([this] { run(); });
        runner_ = thread_.get_id();
    }
    if (ended.joinable()) {
        ended.join();
    }
}

void NSOperationQueue::run() {
    for (;;) {
        std::function<void()> block;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || blocks_.empty()) {
                draining_ = false;
                return;
            }
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        block();
    }
}
