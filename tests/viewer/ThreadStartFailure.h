// A seam around the platform's thread start (ku::startThread): while a ScopedThreadStartFailure
// lives, the next starts it is told to refuse throw std::system_error, as std::thread does when the
// system has no thread to give. The test program is linked with the function wrapped (ld --wrap), so
// the platform's code calls it unchanged.
#pragma once

#include <cstddef>

namespace viewertest {

class ScopedThreadStartFailure {
public:
    explicit ScopedThreadStartFailure(std::size_t count = 0);
    ~ScopedThreadStartFailure();
    ScopedThreadStartFailure(const ScopedThreadStartFailure&) = delete;
    ScopedThreadStartFailure& operator=(const ScopedThreadStartFailure&) = delete;

    // Refuses the next `count` starts, from whichever thread they come.
    void refuseNext(std::size_t count);
    // Starts refused so far.
    std::size_t refused() const;
};

// Threads this program started through the seam so far; 0 after a start means the seam is not in
// the link.
std::size_t threadsStarted();

} // namespace viewertest
