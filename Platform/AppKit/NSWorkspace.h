#pragma once
// The desktop: opening a URL in the application the user chose for it (for web addresses, the
// default browser).

#include "NSURL.h"

class NSWorkspace {
public:
    static NSWorkspace& sharedWorkspace();

    // Hands the URL to the desktop's opener, "xdg-open" or the program named by the environment
    // variable KU_URL_OPENER, as its one argument (an argument vector, never a shell). True when the
    // opener was started; like the platform's, the call does not wait for the application it opens.
    bool openURL(const NSURL& url);

private:
    NSWorkspace() = default;
};
