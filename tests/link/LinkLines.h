// The lines that the link writes to standard output, as a test sees them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace linktest {

class LinkLines {
public:
    LinkLines();
    ~LinkLines();
    LinkLines(const LinkLines&) = delete;
    LinkLines& operator=(const LinkLines&) = delete;

    std::vector<std::string> all() const;
    std::size_t count(const std::string& line) const;
    // Lines that begin with the prefix.
    std::vector<std::string> startingWith(const std::string& prefix) const;

    // Waits until the predicate holds over the lines seen so far, at most for the timeout.
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& holds,
                 std::chrono::milliseconds timeout) const;
    // Waits until the line has been written at least n times.
    bool waitForCount(const std::string& line, std::size_t n, std::chrono::milliseconds timeout) const;

private:
    void add(const std::string& line);

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::string> lines;
};

} // namespace linktest
