// The shell tests' main: the stand-in programs find their records folder, and the add-on its URL
// opener, in the environment that every test of this process shares.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "ShellSupport.h"

namespace {

// Empty when it cannot be made.
std::string makeRecordsFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/ku-shell-XXXXXX";
    return mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string records = makeRecordsFolder();
    if (records.empty()) {
        std::fprintf(stderr, "cannot make a records folder\n");
        return 1;
    }
    setenv("KU_TEST_VIEWER_RECORDS", records.c_str(), 1);
    setenv("KU_URL_OPENER", (shelltest::hostFolder() + "/tools/url-opener").c_str(), 1);
    // A sanitizer may start a thread of its own with the first thread of the program; start it
    // now, so that the tests' thread counts see only the add-on's threads change.
    std::thread([] {}).join();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(records, ignored);
    return result;
}
