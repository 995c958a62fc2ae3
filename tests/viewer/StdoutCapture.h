#pragma once
// Sends this process's standard output into a file while it lives, so that a test can read what
// the code under test printed, also from other threads and later.

#include "TestFolder.h"

#include <string>

class StdoutCapture {
public:
    StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    ~StdoutCapture();

    // Everything printed so far.
    std::string text() const;
    // Gives standard output back (so that test failures show again) and answers all that was
    // printed. Check expectations after this, not before.
    std::string stop();

private:
    testsupport::TestFolder folder_;
    int savedStdout_ = -1;
};
