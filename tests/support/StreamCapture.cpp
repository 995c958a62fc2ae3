/*
 * Redirects one standard descriptor to a file in a TestFolder with dup2, keeping a duplicate of
 * the original so that stop() can put it back. The redirection holds for every thread and child
 * process until stop or the destructor runs. text() reads the file while the capture goes on.
 * stop() can run twice, because the second call finds saved at -1.
 */
#include "StreamCapture.h"

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

#include "Files.h"

namespace testsupport {

namespace {

const char* const captureFile = "captured";

} // namespace

StreamCapture::StreamCapture(int stream) : descriptor(stream) {
    // What the C streams still hold belongs to the time before the capture.
    std::fflush(nullptr);
    // Close-on-exec, so programs started meanwhile do not inherit the saved copy of the real
    // stream.
    saved = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
    const int file = ::open((folder / captureFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool redirected = saved >= 0 && file >= 0 && ::dup2(file, stream) >= 0;
    if (file >= 0) {
        ::close(file);
    }
    if (!redirected) {
        // Restores the stream if it was already saved, so a failed capture leaves the process as
        // it found it.
        stop();
        throw std::runtime_error("cannot capture the standard stream " + std::to_string(stream));
    }
}

StreamCapture::~StreamCapture() {
    stop();
}

std::string StreamCapture::stop() {
    std::fflush(nullptr);
    // saved is -1 after a first stop or a failed setup, and the stream is then left as it is.
    if (saved >= 0) {
        ::dup2(saved, descriptor);
        ::close(saved);
        saved = -1;
    }
    return readFile(folder / captureFile);
}

std::string StreamCapture::text() const {
    std::fflush(nullptr);
    return readFile(folder / captureFile);
}

} // namespace testsupport
