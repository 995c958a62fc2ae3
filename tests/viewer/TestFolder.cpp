/*
 * Creates a uniquely named folder under TMPDIR, or under /tmp when TMPDIR is unset or empty, and
 * removes it with all its contents on destruction. The free functions read, write and list files
 * by path.
 */
#include "TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

TestFolder::TestFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/ku-viewer-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern then holds the name of the folder it
    // created.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = pattern;
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration. A file that cannot
    // be opened gives an empty string.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::string> filesBelow(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // Any error ends the walk and returns what was found so far, sorted. A missing folder gives an
    // empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() || it->is_symlink()) {
            files.push_back(std::filesystem::relative(it->path(), folder).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
