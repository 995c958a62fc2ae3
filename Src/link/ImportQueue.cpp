/*
 * One mutex guards a deque of shared texts. push appends at the back, takeOldest removes from the
 * front, and withdraw removes one entry found by pointer identity.
 */
#include "ImportQueue.h"

#include <algorithm>
#include <utility>

void ImportQueue::push(std::shared_ptr<const std::string> text) {
    std::lock_guard<std::mutex> lock(mutex);
    texts.push_back(std::move(text));
}

void ImportQueue::withdraw(const std::shared_ptr<const std::string>& text) {
    std::lock_guard<std::mutex> lock(mutex);
    // The search runs from the newest end, so a pointer pushed twice loses only its later entry.
    const auto found = std::find(texts.rbegin(), texts.rend(), text);
    if (found != texts.rend()) {
        texts.erase(std::next(found).base());
    }
}

std::shared_ptr<const std::string> ImportQueue::takeOldest() {
    std::lock_guard<std::mutex> lock(mutex);
    if (texts.empty()) {
        return nullptr;
    }
    std::shared_ptr<const std::string> oldest = std::move(texts.front());
    texts.pop_front();
    return oldest;
}

std::size_t ImportQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex);
    return texts.size();
}
