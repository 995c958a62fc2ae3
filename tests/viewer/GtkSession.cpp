#include "GtkSession.h"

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
    static std::unique_ptr<testsupport::XvfbDisplay> display;
    static const bool started = [] {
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
