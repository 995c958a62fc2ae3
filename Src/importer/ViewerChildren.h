// The viewer processes this add-on started, so that each is reaped once it has ended and none
// stays behind as a zombie in the host. Main thread only.
#ifndef KU_IMPORTER_VIEWER_CHILDREN_H
#define KU_IMPORTER_VIEWER_CHILDREN_H

#include <sys/types.h>

void keepViewerChild(pid_t pid);

// Reaps the viewers that have ended, without waiting for any.
void reapEndedViewerChildren();

// After SIGTERM to a viewer: when it is one of ours, waits for its end, a short and bounded time
// as it ends at once on that signal, and reaps it. One that outlasts the bound is reaped later.
void reapStoppedViewer(pid_t pid);

#endif
