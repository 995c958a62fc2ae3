// Lines on standard output, written whole.
#ifndef KU_IMPORT_STANDARD_OUTPUT_H
#define KU_IMPORT_STANDARD_OUTPUT_H

#include <string>

// Writes the line and its line end with one call and flushes it. The import writes on the host's
// main thread while the link's network and ping threads write theirs: a line written in pieces can
// take in another thread's line between them.
void writeLine(const std::string& line);

#endif
