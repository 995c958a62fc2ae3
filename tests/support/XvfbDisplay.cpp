#include "XvfbDisplay.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "Descriptor.h"

namespace testsupport {

namespace {

constexpr std::chrono::seconds startLimit(20);
constexpr std::chrono::seconds stopGrace(10);

// What Xvfb wrote into the pipe up to its first line end; empty when nothing came in time.
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto end = std::chrono::steady_clock::now() + startLimit;
    while (number.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd waiting{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            return std::string();
        }
        char buffer[16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return std::string();
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    return number.substr(0, number.find('\n'));
}

} // namespace

XvfbDisplay::XvfbDisplay() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);
    ChildLaunch launch;
    launch.program = "Xvfb";
    launch.arguments = {
        "-displayfd", std::to_string(writeEnd.get()), "-screen", "0", "1280x900x24", "-nolisten", "tcp"};
    // Xvfb writes the display number it took into the pipe.
    launch.keptDescriptors = {writeEnd.get()};
    // The display goes with the test process, even when that one dies without cleaning up.
    launch.deathSignal = SIGTERM;
    server = std::make_unique<ChildProcess>(launch);
    // Only Xvfb's end is left, so a server that dies ends the read at once.
    writeEnd.reset();
    const std::string number = readDisplayNumber(readEnd.get());
    if (number.empty()) {
        server->stop(SIGTERM, stopGrace);
        throw std::runtime_error("Xvfb did not report a display: " + server->errors());
    }
    displayName = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    server->stop(SIGTERM, stopGrace);
}

} // namespace testsupport
