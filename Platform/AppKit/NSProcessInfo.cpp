/*
 * Holds the process's arguments, split once from /proc/self/cmdline by the singleton's
 * constructor, and reads the environment afresh on each call.
 */
#include "NSProcessInfo.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

extern char** environ;

NSProcessInfo& NSProcessInfo::processInfo() {
    static NSProcessInfo info;
    return info;
}

// Read from the kernel's copy, so it is the command line as started, whatever a toolkit's
// initialisation later removes from argv.
NSProcessInfo::NSProcessInfo() {
    std::string all;
    if (const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC); fd >= 0) {
        char buffer[4096];
        ssize_t got = 0;
        // The loop goes on while data arrives or a read is interrupted; an interrupted read
        // appends nothing.
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            all.append(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
        }
        ::close(fd);
    }
    // Arguments are NUL-separated: "prog\0-v\0" gives "prog" and "-v". The final NUL makes start
    // reach the end, so no empty argument follows it.
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        const std::size_t stop = end == std::string::npos ? all.size() : end;
        arguments_.push_back(all.substr(start, stop - start));
        start = stop + 1;
    }
}

std::map<std::string, std::string> NSProcessInfo::environment() const {
    std::map<std::string, std::string> variables;
    // Entries without '=' are skipped; for a name set twice, emplace keeps the first.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            variables.emplace(text.substr(0, equals), text.substr(equals + 1));
        }
    }
    return variables;
}
