// Reading, writing and listing a test's files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The whole file as it is on disk; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Replaces the file's content; throws when it cannot be written.
void writeFile(const std::filesystem::path& path, const std::string& text);
// Every regular file below the folder, as paths relative to it, sorted.
std::vector<std::string> filesBelow(const std::filesystem::path& folder);

} // namespace testsupport
