/*
 * Writes one line under the stdout lock, so lines from printLine calls on different threads do not
 * mix.
 */
#include "StandardOutput.h"

#include <cstdio>

void printLine(const std::string& text) {
    flockfile(stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    funlockfile(stdout);
}
