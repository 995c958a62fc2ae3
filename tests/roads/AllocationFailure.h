// A seam around the host base library's memory handles: while a ScopedAllocationFailure lives,
// every BMAllocateHandle of this program answers null, as when the memory cannot be had. The test
// program is linked with the function wrapped (ld --wrap), so the add-on's code calls it unchanged.
#pragma once

#include <cstddef>

namespace roadstest {

class ScopedAllocationFailure {
public:
    ScopedAllocationFailure();
    ~ScopedAllocationFailure();
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

    // Allocations refused so far: 0 means the seam is not in the link, whatever the road did.
    std::size_t refused() const;
};

} // namespace roadstest
