#include "NSApplication.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int NSApplicationMain(int argc, char* argv[]) {
    // The toolkit sees the program name alone: options among the further arguments (a display, a
    // module to load) are the caller's text, not settings of this program.
    const char* name = argc > 0 && argv[0] != nullptr ? argv[0] : "application";
    std::string programName(name);
    char* toolkitArguments[] = {programName.data(), nullptr};
    int toolkitCount = 1;
    char** toolkitVector = toolkitArguments;
    if (!gtk_init_check(&toolkitCount, &toolkitVector)) {
        std::fprintf(stderr, "%s: cannot open the display\n", name);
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
