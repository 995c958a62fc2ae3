// The signal state that a started program begins with. A program inherits its parent's signal
// mask and every signal its parent ignores; a host that was itself started with SIGTERM blocked or
// ignored (by a launcher, a service manager, a shell's trap) would hand that on, and the viewer
// would outlive every stop.
#ifndef KU_PLATFORM_CHILD_SIGNALS_H
#define KU_PLATFORM_CHILD_SIGNALS_H

#ifdef __cplusplus
extern "C" {
#endif

// Sets the default disposition of every signal that can be set, then empties the signal mask. Only
// async-signal-safe calls: it runs in the new process of a threaded parent, between fork and exec.
void resetSignalsForExec(void);

#ifdef __cplusplus
}
#endif

#endif
