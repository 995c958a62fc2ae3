/*
 * Starts an Xvfb server as a child process and learns which display number it chose through a pipe
 * named by -displayfd. The constructor blocks until Xvfb writes a newline-terminated number or 20
 * seconds pass; it throws if neither happens. The destructor sends SIGTERM and reaps the child.
 */
#include "XvfbDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);

} // namespace

XvfbDisplay::XvfbDisplay() {
    int pipeEnds[2];
    // O_CLOEXEC keeps the read end from passing through exec into Xvfb.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // The write end must reach Xvfb, which writes the display number it took into it.
    ::fcntl(pipeEnds[1], F_SETFD, 0);
    std::string fd = std::to_string(pipeEnds[1]);
    std::string program = "Xvfb";
    std::string displayfd = "-displayfd";
    std::string screenFlag = "-screen";
    std::string screen = "0";
    std::string geometry = "1280x900x24";
    std::string nolisten = "-nolisten";
    std::string tcp = "tcp";
    // The arguments are built before fork, so the child only points into memory that is already
    // filled in. "-nolisten tcp" keeps the server on local connections only.
    char* const argv[] = {program.data(),    displayfd.data(), fd.data(),
                          screenFlag.data(), screen.data(),    geometry.data(),
                          nolisten.data(),   tcp.data(),       nullptr};
    pid_ = ::fork();
    if (pid_ == 0) {
        // The display goes with the test process, even when that one dies without cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Hides Xvfb's start-up messages from the test output.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execvp(program.c_str(), argv);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (pid_ < 0) {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    std::string number;
    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    // The number may arrive in more than one read, so reading goes on until a newline is in the
    // buffer.
    while (number.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd waiting{pipeEnds[0], POLLIN, 0};
        // The poll timeout is the time left until the deadline. A timeout (0) or an error (-1)
        // ends the wait.
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[16];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (number.find('\n') == std::string::npos) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not report a display");
    }
    // For example, Xvfb writing "99\n" gives the name ":99".
    name_ = ":" + number.substr(0, number.find('\n'));
}

XvfbDisplay::~XvfbDisplay() {
    ::kill(pid_, SIGTERM);
    // Retrying on EINTR makes sure the child is reaped, so no zombie is left behind.
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}
