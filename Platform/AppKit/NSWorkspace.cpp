#include "NSWorkspace.h"

#include <glib.h>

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
    pid_t pid = 0;
    const bool started = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
                         posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        return false;
    }
    // Reaped from the event loop whenever the opener ends.
    g_child_watch_add(pid, &reap, nullptr);
    return true;
}
