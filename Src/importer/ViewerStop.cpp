/*
 * Stops one running viewer. It reaps ended children first, then walks the system's process list,
 * matching each executable path against the viewer path's install suffix. It sends SIGTERM to the
 * first match and hands that match to the viewer children's reaping.
 */
#include "ViewerStop.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <libproc.h>
#include <string>
#include <vector>

#include "InstallPlace.h"
#include "ViewerChildren.h"

namespace {

// Every process identifier of the system; empty when the list cannot be had.
std::vector<int> allProcesses() {
    const int bytesNeeded = proc_listpids(PROC_ALL_PIDS, 0, nullptr, 0);
    if (bytesNeeded <= 0) {
        return std::vector<int>();
    }
    std::vector<int> pids(static_cast<std::size_t>(bytesNeeded) / sizeof(int));
    const int bytesWritten =
        proc_listpids(PROC_ALL_PIDS, 0, pids.data(), static_cast<int>(pids.size() * sizeof(int)));
    // Cut to the whole identifiers in the bytes actually written, or to none when the second call
    // fails.
    pids.resize(bytesWritten > 0 ? static_cast<std::size_t>(bytesWritten) / sizeof(int) : 0);
    return pids;
}

} // namespace

bool isViewerExecutable(const char* path) {
    // The viewer path under an empty ArchiCAD folder is exactly its part after that folder.
    static const std::string suffix = viewerPath(std::string());
    const std::size_t length = std::strlen(path);
    // Compares the path's last suffix.size() characters with the suffix, so a shorter path never
    // matches.
    return length >= suffix.size() && suffix.compare(0, suffix.size(), path + length - suffix.size()) == 0;
}

void stopRunningViewer() {
    reapEndedViewerChildren();
    for (const int pid : allProcesses()) {
        if (pid == 0) {
            continue;
        }
        char path[PROC_PIDPATHINFO_MAXSIZE];
        // Zeroed so that a failed proc_pidpath leaves an empty path, which is skipped.
        std::memset(path, 0, sizeof path);
        proc_pidpath(pid, path, sizeof path);
        if (path[0] == '\0' || !isViewerExecutable(path)) {
            continue;
        }
        kill(pid, SIGTERM);
        std::printf("\n KU Browser Pid %d\n\n", pid);
        std::fflush(stdout);
        reapStoppedViewer(pid);
        return;
    }
}
