#include "ViewerLaunch.h"

#include <cstdio>
#include <mutex>
#include <unistd.h>

#include "APICommon.h"
#include "ClientToken.h"
#include "Globals.h"
#include "InstallPlace.h"
#include "LinkThreads.h"
#include "ViewerChildren.h"
#include "ViewerStart.h"
#include "ViewerStop.h"

extern char** environ;

const char* const searchMode = "search";

namespace {

const char* const viewerProgramName = "browsePane";

// False when no token can be made: without one neither the link nor the viewer can be tied to
// this add-on, so nothing is started.
bool keepClientToken() {
    if (!veryFirst.load()) {
        return true;
    }
    std::string token;
    if (!newClientToken(token)) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mu);
        uuidStr = std::make_shared<std::string>(token);
    }
    veryFirst.store(false);
    return true;
}

std::string clientTokenCopy() {
    std::lock_guard<std::mutex> lock(mu);
    return *uuidStr;
}

} // namespace

void openWebView(const std::string& mode) {
    if (!keepClientToken()) {
        return;
    }
    // The token is stored before the network thread starts, so the upgrade request carries it.
    if (first.load()) {
        startNetworkThread();
    }
    WriteReport("Open web view");
    stopRunningViewer();
    if (mode != searchMode) {
        return;
    }

    std::string archiCadFolder;
    if (!getArchiCadFolder(archiCadFolder)) {
        return;
    }
    const std::string program = viewerPath(archiCadFolder);
    std::printf("%s\n", program.c_str());
    const PreparedViewerStart start(program, {viewerProgramName, viewerStartAddress()},
                                    viewerEnvironment(environ, clientTokenCopy()));
    const pid_t pid = startViewerProcess(start);
    if (pid > 0) {
        keepViewerChild(pid);
    }
}
