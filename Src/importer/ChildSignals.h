// The signal state that the viewer begins with. A program inherits its parent's signal mask and
// every signal its parent ignores; a host that was itself started with SIGTERM blocked or ignored
// (by a launcher, a service manager, a shell's trap) would hand that on, and the viewer would
// outlive every stop.
#ifndef KU_IMPORTER_CHILD_SIGNALS_H
#define KU_IMPORTER_CHILD_SIGNALS_H

// Sets the default disposition of every signal that can be set, then empties the signal mask. Only
// async-signal-safe calls: it runs in the new process of a threaded parent, between fork and exec.
void resetSignalsForExec();

#endif
