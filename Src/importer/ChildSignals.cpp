#include "ChildSignals.h"

#include <csignal>

void resetSignalsForExec() {
    // The dispositions first: a signal that arrives once the mask is empty then ends the process
    // as it would end the program, and never runs a handler of the parent's in this copy of it.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP) {
            // The C library's own signals refuse a change (EINVAL); nothing else can fail here.
            sigaction(signal, &defaultAction, nullptr);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}
