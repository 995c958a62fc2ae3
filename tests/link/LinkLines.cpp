/*
 * Collects every line the link writes, through the link-output observer, under one mutex, and
 * wakes waiters on a condition variable each time a line arrives. The constructor installs the
 * observer and the destructor clears it, so lines reach this object only while it lives. Queries
 * copy or count under the lock. Waits re-check their predicate on each new line until it holds or
 * the timeout passes.
 */
#include "LinkLines.h"

#include <algorithm>

#include "LinkLog.h"

namespace linktest {

LinkLines::LinkLines() {
    setLinkOutObserver([this](const std::string& line) { add(line); });
}

LinkLines::~LinkLines() {
    // Clearing the observer here keeps the link from calling add on an object whose members are
    // being destroyed.
    setLinkOutObserver(nullptr);
}

void LinkLines::add(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    // Notifying after the lock has been released lets a woken waiter take the mutex at once.
    changed.notify_all();
}

std::vector<std::string> LinkLines::all() const {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
}

std::size_t LinkLines::count(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> LinkLines::startingWith(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // compare clamps the length at the line's end, so a line shorter than the prefix compares
        // unequal instead of throwing.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

bool LinkLines::waitFor(const std::function<bool(const std::vector<std::string>&)>& holds,
                        std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex);
    // wait_for with a predicate answers the predicate's last value, so a condition that holds just
    // at the timeout still counts as met.
    return changed.wait_for(lock, timeout, [&] { return holds(lines); });
}

bool LinkLines::waitForCount(const std::string& line, std::size_t n,
                             std::chrono::milliseconds timeout) const {
    return waitFor(
        [&](const std::vector<std::string>& seen) {
            return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), line)) >= n;
        },
        timeout);
}

} // namespace linktest
