#include "ViewerChildren.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::milliseconds stopBound(1000);
constexpr std::chrono::milliseconds stopRecheck(2);

std::vector<pid_t>& viewerChildren() {
    static std::vector<pid_t> children;
    return children;
}

// True when the child is gone: reaped now, or earlier by someone else (a host that ignores
// SIGCHLD has its children reaped by the system).
bool reapIfEnded(pid_t pid) {
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    return done == pid || (done < 0 && errno == ECHILD);
}

void forget(pid_t pid) {
    std::vector<pid_t>& children = viewerChildren();
    children.erase(std::remove(children.begin(), children.end(), pid), children.end());
}

} // namespace

void keepViewerChild(pid_t pid) {
    viewerChildren().push_back(pid);
}

void reapEndedViewerChildren() {
    std::vector<pid_t>& children = viewerChildren();
    children.erase(std::remove_if(children.begin(), children.end(), reapIfEnded), children.end());
}

void reapStoppedViewer(pid_t pid) {
    const std::vector<pid_t>& children = viewerChildren();
    if (std::find(children.begin(), children.end(), pid) == children.end()) {
        return;
    }
    // No SIGCHLD handler is installed for this: the signal belongs to the host.
    const auto deadline = std::chrono::steady_clock::now() + stopBound;
    while (!reapIfEnded(pid)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(stopRecheck);
    }
    forget(pid);
}
