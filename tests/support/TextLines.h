// Reading a program's output line by line.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The text cut at its line ends; a last line without its end counts too.
std::vector<std::string> linesOf(const std::string& text);
bool startsWith(const std::string& text, const std::string& prefix);

} // namespace testsupport
