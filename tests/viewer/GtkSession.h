#pragma once
// GTK inside the test process, on a private Xvfb display made once per process.

namespace gtk_session {

// Starts the display and GTK the first time; answers false (the test is then failed by the
// caller) when either cannot start.
bool ensure();

// Runs pending events of the main context.
void pump();

} // namespace gtk_session
