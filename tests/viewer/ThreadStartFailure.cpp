#include "ThreadStartFailure.h"

#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

namespace {

std::atomic<std::size_t> toRefuse{0};
std::atomic<std::size_t> refusedStarts{0};
std::atomic<std::size_t> startedThreads{0};

// Takes one of the starts still to be refused, if any is left.
bool takeRefusal() {
    std::size_t left = toRefuse.load();
    while (left > 0 && !toRefuse.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}

} // namespace

// The linker's names for ku::startThread(std::function<void()>): the wrapper takes every call, the
// real one stays reachable. The types are C++ ones; only the names are unmangled.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" std::thread __real__ZN2ku11startThreadESt8functionIFvvEE(std::function<void()> body);

extern "C" std::thread __wrap__ZN2ku11startThreadESt8functionIFvvEE(std::function<void()> body) {
    if (takeRefusal()) {
        ++refusedStarts;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    std::thread started = __real__ZN2ku11startThreadESt8functionIFvvEE(std::move(body));
    ++startedThreads;
    return started;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace viewertest {

ScopedThreadStartFailure::ScopedThreadStartFailure(std::size_t count) {
    refusedStarts.store(0);
    toRefuse.store(count);
}

ScopedThreadStartFailure::~ScopedThreadStartFailure() {
    toRefuse.store(0);
}

void ScopedThreadStartFailure::refuseNext(std::size_t count) {
    toRefuse.store(count);
}

std::size_t ScopedThreadStartFailure::refused() const {
    return refusedStarts.load();
}

std::size_t threadsStarted() {
    return startedThreads.load();
}

} // namespace viewertest
