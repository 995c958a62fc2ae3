// Sends one standard stream of this process into a file while it lives, so that a test can read
// what the code under test wrote, also from other threads, from programs it started, and later.
#pragma once

#include <string>

#include "TestFolder.h"

namespace testsupport {

class StreamCapture {
public:
    // stream: STDOUT_FILENO or STDERR_FILENO. Throws when the stream cannot be sent elsewhere.
    explicit StreamCapture(int stream);
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;
    ~StreamCapture();

    // Everything written so far.
    std::string text() const;
    // Gives the stream back (so that test failures show again) and answers all that was written.
    // Check expectations after this, not before.
    std::string stop();

private:
    TestFolder folder{"ku-stream"};
    int descriptor;
    int saved = -1;
};

} // namespace testsupport
