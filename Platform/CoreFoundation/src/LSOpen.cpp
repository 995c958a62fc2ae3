#include "CFObject.h"

#include <CoreServices/CoreServices.h>

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const char* opener() {
    const char* chosen = std::getenv("KU_URL_OPENER");
    return chosen != nullptr && *chosen != '\0' ? chosen : "xdg-open";
}

// Waits for the opener, which hands the URL to the desktop and ends; this also reaps it.
OSStatus awaitOpener(pid_t pid) {
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done < 0) {
        // The host ignores SIGCHLD, so the child was reaped for us: it did start.
        return errno == ECHILD ? static_cast<OSStatus>(noErr) : static_cast<OSStatus>(kLSLaunchFailedErr);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? static_cast<OSStatus>(noErr)
                                                         : static_cast<OSStatus>(kLSLaunchFailedErr);
}

} // namespace

extern "C" {

OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL) {
    if (inURL == nullptr) {
        return paramErr;
    }
    std::string program = opener();
    std::string url = kuCF::resolvedText(*inURL);
    // An argument vector, never a shell: the URL reaches the opener as one argument, whatever it holds.
    char* const argv[] = {&program[0], &url[0], nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (spawned != 0) {
        return spawned == ENOENT ? kLSApplicationNotFoundErr : kLSLaunchFailedErr;
    }
    const OSStatus result = awaitOpener(pid);
    if (result == noErr && outLaunchedURL != nullptr) {
        *outLaunchedURL = new __CFURL(inURL->string, inURL->base); // NOLINT(cppcoreguidelines-owning-memory)
    }
    return result;
}

} // extern "C"
