/*
 * Cuts captured output into lines with getline, keeping a last line without its line end, and
 * checks a prefix in place without copying.
 */
#include "TextLines.h"

#include <sstream>

namespace testsupport {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// compare clamps the length to the text, so a prefix longer than the text answers false and an
// empty prefix answers true.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace testsupport
