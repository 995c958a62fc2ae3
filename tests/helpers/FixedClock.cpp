#include "FixedClock.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<bool> fixed{false};
std::atomic<std::time_t> fixedSeconds{0};

} // namespace

// Defined in the program, this takes the place of the C library's function for every caller,
// the standard library's clocks included; all other clocks and times go to the kernel as before.
extern "C" int clock_gettime(clockid_t clock, struct timespec* time) {
    if (clock == CLOCK_REALTIME && fixed.load()) {
        time->tv_sec = fixedSeconds.load();
        time->tv_nsec = 0;
        return 0;
    }
    return static_cast<int>(syscall(SYS_clock_gettime, clock, time));
}

namespace helperstest {

FixedClock::FixedClock(std::time_t seconds) {
    fixedSeconds.store(seconds);
    fixed.store(true);
}

FixedClock::~FixedClock() {
    fixed.store(false);
}

} // namespace helperstest
