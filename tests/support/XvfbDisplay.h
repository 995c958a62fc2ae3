// A private X display (Xvfb) for tests that show windows. Xvfb picks a free display number itself,
// so no lock is needed; the server ends with the object, or with the test process when that dies.
#pragma once

#include <memory>
#include <string>

#include "ChildProcess.h"

namespace testsupport {

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N", the value for DISPLAY.
    const std::string& name() const { return displayName; }

private:
    std::unique_ptr<ChildProcess> server;
    std::string displayName;
};

} // namespace testsupport
