#include "NSWorkspace.h"

#include <glib.h>

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::string openerProgram() {
    const char* opener = std::getenv("KU_URL_OPENER");
    return opener != nullptr && opener[0] != '\0' ? std::string(opener) : std::string("xdg-open");
}

// The browser starts with the signal state of a program of its own: none blocked, each at its
// default, whatever the viewer itself was started with.
class DefaultSignals {
public:
    DefaultSignals() {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        ready_ = posix_spawnattr_init(&attributes_) == 0;
        valid_ = ready_ && posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
                 posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
                 posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    }
    DefaultSignals(const DefaultSignals&) = delete;
    DefaultSignals& operator=(const DefaultSignals&) = delete;
    ~DefaultSignals() {
        if (ready_) {
            posix_spawnattr_destroy(&attributes_);
        }
    }
    const posix_spawnattr_t* get() const { return valid_ ? &attributes_ : nullptr; }

private:
    posix_spawnattr_t attributes_{};
    bool ready_ = false;
    bool valid_ = false;
};

void reap(GPid pid, gint, gpointer) {
    g_spawn_close_pid(pid);
}

} // namespace

NSWorkspace& NSWorkspace::sharedWorkspace() {
    static NSWorkspace workspace;
    return workspace;
}

bool NSWorkspace::openURL(const NSURL& url) {
    std::string program = openerProgram();
    std::string argument = url.absoluteString();
    char* const argv[] = {program.data(), argument.data(), nullptr};
    // The browser gets standard input, output and error, nothing else of the viewer's.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    const DefaultSignals signals;
    pid_t pid = 0;
    const bool started = signals.get() != nullptr &&
                         posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
                         posix_spawnp(&pid, program.c_str(), &actions, signals.get(), argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        return false;
    }
    // Reaped from the event loop whenever the opener ends.
    g_child_watch_add(pid, &reap, nullptr);
    return true;
}
