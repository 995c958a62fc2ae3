#include "GtkSession.h"

#include "TestFolder.h"
#include "XvfbDisplay.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>

// GTK runs in this process: the same leak suppressions as for the viewer (lsan-gtk.supp).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libjavascriptcoregtk-4.1.so\n";
}

namespace gtk_session {

bool ensure() {
    // GLib keeps the folders it found at its first look, from HOME as a test may have set it for
    // its scope, and WebKit writes into them long after that test removed its folder: the
    // session's own, removed at the program's end, are the ones it finds.
    static const testsupport::TestFolder folder("ku-gtk-session");
    static std::unique_ptr<testsupport::XvfbDisplay> display;
    static const bool started = [] {
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        display = std::make_unique<testsupport::XvfbDisplay>();
        ::setenv("DISPLAY", display->name().c_str(), 1);
        ::setenv("NO_AT_BRIDGE", "1", 1);
        return gtk_init_check(nullptr, nullptr) == TRUE;
    }();
    return started;
}

void pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

} // namespace gtk_session
