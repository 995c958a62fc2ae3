#include "TestFolder.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TestFolder::TestFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = pattern;
}

TestFolder::~TestFolder() {
    // A folder that stays behind is said, not thrown: the test's own result stands.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error) {
        std::cerr << "cannot remove the test folder " << path_ << ": " << error.message() << std::endl;
    }
}

} // namespace testsupport
