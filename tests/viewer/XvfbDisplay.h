#pragma once
// A private X display (Xvfb) for tests that show windows. Xvfb picks a free display number itself,
// so tests need no lock; the server is ended when the object goes.

#include <string>
#include <sys/types.h>

class XvfbDisplay {
public:
    XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay();

    // ":N", the value for DISPLAY.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
