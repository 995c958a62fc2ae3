#include "NSApplication.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

int NSApplicationMain(int argc, char* argv[]) {
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argc > 0 ? argv[0] : "application");
        std::exit(1);
    }
    NSApplication& application = NSApplication::sharedApplication();
    application.setDelegate(NSMainStoryboard::instantiateApplicationDelegate());
    if (auto window = NSMainStoryboard::instantiateMainWindow()) {
        application.addWindow(window);
        window->makeKeyAndOrderFront();
    }
    application.run();
    std::fflush(stdout);
    std::exit(0);
}
