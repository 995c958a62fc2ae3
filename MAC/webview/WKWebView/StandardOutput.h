#pragma once
// A line on standard output, written whole and flushed at once: the viewer's standard output is the
// host's, and the viewer may be ended by a signal at any moment. Callable from any thread.

#include <string>

void printLine(const std::string& text);
