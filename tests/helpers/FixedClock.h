// Stops the wall clock of this program at one moment while the object lives: every reading of
// CLOCK_REALTIME (std::chrono::system_clock, std::time) answers that moment, so that a test can
// choose the date the code under test finds.
#ifndef KU_TESTS_HELPERS_FIXED_CLOCK_H
#define KU_TESTS_HELPERS_FIXED_CLOCK_H

#include <ctime>

namespace helperstest {

class FixedClock {
public:
    explicit FixedClock(std::time_t seconds);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

} // namespace helperstest

#endif
