// The shell tests' main: the stand-in programs find their records folder, and the add-on its URL
// opener, in the environment that every test of this process shares.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "ShellSupport.h"
#include "TestFolder.h"
#include "Waiting.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const testsupport::TestFolder records("ku-shell");
    setenv("KU_TEST_VIEWER_RECORDS", records.string().c_str(), 1);
    setenv("KU_URL_OPENER", (shelltest::hostFolder() + "/tools/url-opener").c_str(), 1);
    // A sanitizer may start a thread of its own with the first thread of the program; start it
    // now, so that the tests' thread counts see only the add-on's threads change. join() returns
    // a moment before the kernel takes the ended thread out of the process's task list: a test's
    // first count waits for that.
    pid_t first = 0;
    std::thread([&first] { first = gettid(); }).join();
    const std::filesystem::path task = "/proc/self/task/" + std::to_string(first);
    testsupport::waitUntil([&task] { return !std::filesystem::exists(task); }, std::chrono::seconds(5));
    return RUN_ALL_TESTS();
}
