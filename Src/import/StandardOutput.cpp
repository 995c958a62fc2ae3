/*
 * The line is copied so that the newline can be appended before the single write.
 */
#include "StandardOutput.h"

#include <cstdio>

void writeLine(const std::string& line) {
    std::string text = line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
