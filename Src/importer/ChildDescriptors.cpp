#include "ChildDescriptors.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr unsigned int firstInherited = 3;
constexpr unsigned int lastDescriptor = ~0U;
// The kernel's default ceiling on descriptors (fs.nr_open); a limit reported past it cannot hold.
constexpr int highestLimit = 1 << 20;

// Listing /proc/self/fd is no way out here: opendir allocates, and the host's other threads may
// hold the allocator's lock at the moment of fork.
void closeRange(unsigned int from, unsigned int to, int limit) {
    if (from > to || close_range(from, to, 0) == 0) {
        return;
    }
    const unsigned int end = limit > 0 ? static_cast<unsigned int>(limit) : 0U;
    for (unsigned int fd = from; fd <= to && fd < end; ++fd) {
        close(static_cast<int>(fd));
    }
}

} // namespace

int descriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(highestLimit)) {
        return highestLimit;
    }
    return static_cast<int>(limit.rlim_cur);
}

void closeInheritedDescriptors(int keep, int limit) {
    if (keep < static_cast<int>(firstInherited)) {
        closeRange(firstInherited, lastDescriptor, limit);
        return;
    }
    const unsigned int kept = static_cast<unsigned int>(keep);
    closeRange(firstInherited, kept - 1, limit);
    closeRange(kept + 1, lastDescriptor, limit);
}
