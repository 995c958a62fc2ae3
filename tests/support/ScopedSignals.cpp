/*
 * Ignores some signals and blocks others for the calling thread, saving the earlier state so the
 * destructor can put it back; setHolds reads /proc's hexadecimal signal sets.
 */
#include "ScopedSignals.h"

#include <cstdlib>
#include <pthread.h>

namespace testsupport {

ScopedSignals::ScopedSignals(std::initializer_list<int> ignored, std::initializer_list<int> blocked) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : ignored) {
        Saved saved{signal, {}};
        sigaction(signal, &ignore, &saved.action);
        savedActions_.push_back(saved);
    }
    sigset_t block;
    sigemptyset(&block);
    for (const int signal : blocked) {
        sigaddset(&block, signal);
    }
    pthread_sigmask(SIG_BLOCK, &block, &savedMask_);
}

ScopedSignals::~ScopedSignals() {
    pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    // Actions are put back in reverse, so a signal listed twice ends with its first saved,
    // original action.
    for (auto saved = savedActions_.rbegin(); saved != savedActions_.rend(); ++saved) {
        sigaction(saved->signal, &saved->action, nullptr);
    }
}

bool setHolds(const std::string& set, int signal) {
    char* end = nullptr;
    const unsigned long long bits = std::strtoull(set.c_str(), &end, 16);
    // For "0000000000004000" and signal 15, bit 14 is set, so the set holds the signal; a text
    // that strtoull does not consume to its end holds every signal.
    return set.empty() || *end != '\0' || ((bits >> (signal - 1)) & 1U) != 0;
}

} // namespace testsupport
