// The palette's viewer button: the client token, the start of the web-service link and the
// start of the viewer.
#ifndef KU_IMPORTER_VIEWER_LAUNCH_H
#define KU_IMPORTER_VIEWER_LAUNCH_H

#include <string>

// The one mode that starts the viewer; any other only makes the token, starts the link and stops
// a running viewer.
extern const char* const searchMode;

// Main thread. Keeps the first client token of this load, starts the link unless one is kept,
// ends a running viewer and starts a new one at the install place with the start address and,
// in its environment, the client token.
void openWebView(const std::string& mode);

#endif
