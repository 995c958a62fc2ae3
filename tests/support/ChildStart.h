// The child's side of starting a program, between fork and exec. The parent prepares every text
// and descriptor beforehand, as only async-signal-safe calls may run here: the child of a process
// with threads has just one, and any lock another thread held stays taken for ever.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace testsupport {

struct ChildStart {
    const char* program = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    // They become the standard input, output and error.
    int input = -1;
    int output = -1;
    int error = -1;
    // Stay open at their numbers, in ascending order; every other descriptor above 2 is closed.
    const int* kept = nullptr;
    std::size_t keptCount = 0;
    // A CA bundle for the child's own trust store (see ChildTrustStore.h); null: none.
    const char* trustBundle = nullptr;
    int deathSignal = 0;
    pid_t parent = 0;
    // What a failed exec says on the child's standard error.
    const char* execFailure = nullptr;
};

// The program starts as a user's shell would start it: standard streams and nothing else, no
// blocked signals and every signal's default action, whatever the test process had set for itself.
[[noreturn]] void startInChild(const ChildStart& start);

} // namespace testsupport
