// The shell tests' main: the stand-in programs find their records folder, and the add-on its URL
// opener, in the environment that every test of this process shares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "ShellSupport.h"
#include "TestFolder.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const testsupport::TestFolder records("ku-shell");
    setenv("KU_TEST_VIEWER_RECORDS", records.string().c_str(), 1);
    setenv("KU_URL_OPENER", (shelltest::hostFolder() + "/tools/url-opener").c_str(), 1);
    // A sanitizer may start a thread of its own with the first thread of the program; start it
    // now, so that the tests' thread counts see only the add-on's threads change.
    std::thread([] {}).join();
    return RUN_ALL_TESTS();
}
