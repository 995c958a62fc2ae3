#pragma once
// A serial operation queue: blocks run one at a time, in the order they were added, on a thread of
// the queue's. The thread is started when a block arrives and ends once none is left, when it is
// joined at once (FinishedThreads), so an idle queue holds neither a thread nor its stack.

#include <condition_variable>
#include <functional>
#include <list>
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
    bool isCurrent() const;

private:
    void startDraining();
    void run();

    const std::string name_;
    mutable std::mutex mutex_;
    // A list, which holds no memory while empty: a URL session's queues stay with the session,
    // which lives as long as the process, long after their only block ran.
    std::list<std::function<void()>> blocks_;
    bool stopping_ = false;
    // Whether a thread is taking blocks; set under the lock once one has started, cleared by that
    // thread, under the lock, when it finds no block left.
    bool draining_ = false;
    std::thread::id runner_;
    // The draining thread; it hands itself over for joining when it ends, unless the destructor
    // took it first.
    std::thread thread_;
};
