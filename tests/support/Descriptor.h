// A descriptor of this process, closed when it goes.
#pragma once

#include <unistd.h>

namespace testsupport {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    int release() {
        const int kept = fd;
        fd = -1;
        return kept;
    }
    void reset(int other = -1) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = other;
    }

private:
    int fd;
};

} // namespace testsupport
