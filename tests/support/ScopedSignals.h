// For one scope, the signal state of a program that was itself started with some signals ignored
// and some blocked, as a launcher, a service manager or a shell's `trap '' TERM` leaves it; then
// put back as it was. The mask is the calling thread's: the thread that starts programs.
#pragma once

#include <csignal>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

class ScopedSignals {
public:
    ScopedSignals(std::initializer_list<int> ignored, std::initializer_list<int> blocked);
    ScopedSignals(const ScopedSignals&) = delete;
    ScopedSignals& operator=(const ScopedSignals&) = delete;
    ~ScopedSignals();

private:
    struct Saved {
        int signal;
        struct sigaction action;
    };
    std::vector<Saved> savedActions_;
    sigset_t savedMask_{};
};

// Whether a signal set as /proc/PID/status writes it (the fields "SigBlk" and "SigIgn": hexadecimal
// digits, bit n-1 for signal n) holds the signal; a text that is no such set holds every signal.
bool setHolds(const std::string& set, int signal);

// A set that holds no signal, as /proc/PID/status writes it.
inline constexpr const char* noSignals = "0000000000000000";

} // namespace testsupport
