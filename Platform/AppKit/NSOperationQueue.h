#pragma once
// A serial operation queue with a thread of its own: blocks run one at a time, in the order they
// were added, on that thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class NSOperationQueue {
public:
    explicit NSOperationQueue(std::string name);
    NSOperationQueue(const NSOperationQueue&) = delete;
    NSOperationQueue& operator=(const NSOperationQueue&) = delete;
    // Lets the running block end, drops the blocks not yet started, and joins the thread.
    ~NSOperationQueue();

    void addOperationWithBlock(std::function<void()> block);
    const std::string& name() const { return name_; }
    // True on the queue's own thread.
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();

    const std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> blocks_;
    bool stopping_ = false;
    std::thread thread_;
};
