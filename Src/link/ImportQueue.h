// The texts of import requests whose commands are posted and have not run yet, oldest first.
#ifndef KU_LINK_IMPORT_QUEUE_H
#define KU_LINK_IMPORT_QUEUE_H

#include <deque>
#include <memory>
#include <mutex>
#include <string>

// Written by the network thread, read by the import command on the main thread. Each posted
// import command takes the text of its own request: with one shared slot, a second request that
// arrived before the first command ran would be imported twice and the first one lost.
class ImportQueue {
public:
    void push(std::shared_ptr<const std::string> text);
    // Removes that very text again, for a request whose command could not be posted.
    void withdraw(const std::shared_ptr<const std::string>& text);
    // The oldest text, removed from the queue; empty when none waits.
    std::shared_ptr<const std::string> takeOldest();
    std::size_t size() const;

private:
    mutable std::mutex mutex;
    std::deque<std::shared_ptr<const std::string>> texts;
};

#endif
