#include "AllocationFailure.h"

#include <atomic>

#include "Memory.hpp"

namespace {

std::atomic<bool> failing{false};
std::atomic<std::size_t> refusedAllocations{0};

} // namespace

// The linker's names for BMAllocateHandle(GSSize, GSFlags, short): the wrapper takes every call,
// the real one stays reachable.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" GSHandle __real__Z16BMAllocateHandleijs(GSSize nBytes, GSFlags flags, short actionCode);

extern "C" GSHandle __wrap__Z16BMAllocateHandleijs(GSSize nBytes, GSFlags flags, short actionCode) {
    if (failing.load()) {
        ++refusedAllocations;
        return nullptr;
    }
    return __real__Z16BMAllocateHandleijs(nBytes, flags, actionCode);
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace roadstest {

ScopedAllocationFailure::ScopedAllocationFailure() {
    refusedAllocations.store(0);
    failing.store(true);
}

ScopedAllocationFailure::~ScopedAllocationFailure() {
    failing.store(false);
}

std::size_t ScopedAllocationFailure::refused() const {
    return refusedAllocations.load();
}

} // namespace roadstest
