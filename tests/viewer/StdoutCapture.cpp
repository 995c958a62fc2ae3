/*
 * Points file descriptor 1 at a file in a test folder and keeps a duplicate of the old descriptor
 * so that stop() can restore it. The destructor also calls stop(), and a later stop() only rereads
 * the file.
 */
#include "StdoutCapture.h"
#include "Files.h"

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

using testsupport::readFile;

StdoutCapture::StdoutCapture() {
    // Text that stdio buffered before the capture is flushed to the old output instead of landing
    // in the file.
    std::fflush(stdout);
    savedStdout_ = ::dup(STDOUT_FILENO);
    const int file = ::open((folder_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (savedStdout_ < 0 || file < 0 || ::dup2(file, STDOUT_FILENO) < 0) {
        throw std::runtime_error("cannot capture standard output");
    }
    ::close(file);
}

StdoutCapture::~StdoutCapture() {
    stop();
}

std::string StdoutCapture::stop() {
    // Buffered stdio output reaches the file before it is read.
    std::fflush(stdout);
    if (savedStdout_ >= 0) {
        ::dup2(savedStdout_, STDOUT_FILENO);
        ::close(savedStdout_);
        savedStdout_ = -1;
    }
    return readFile(folder_ / "stdout");
}

std::string StdoutCapture::text() const {
    std::fflush(stdout);
    return readFile(folder_ / "stdout");
}
