#include "NSOperationQueue.h"

NSOperationQueue::NSOperationQueue(std::string name) : name_(std::move(name)), thread_([this] { run(); }) {}

NSOperationQueue::~NSOperationQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        blocks_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void NSOperationQueue::addOperationWithBlock(std::function<void()> block) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        blocks_.push_back(std::move(block));
    }
    wake_.notify_one();
}

void NSOperationQueue::run() {
    for (;;) {
        std::function<void()> block;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !blocks_.empty(); });
            if (stopping_) {
                return;
            }
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        block();
    }
}
