#include "ChildStart.h"

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "ChildTrustStore.h"

namespace testsupport {

namespace {

void defaultSignals() {
    // An ignored signal stays ignored across exec, and the mask is inherited as it is.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int number = 1; number < NSIG; ++number) {
        if (number != SIGKILL && number != SIGSTOP) {
            // The C library's own signals refuse a change; they are not the program's.
            (void)::sigaction(number, &byDefault, nullptr);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    if (::sigprocmask(SIG_SETMASK, &none, nullptr) != 0) {
        failInChild("unblocking the signals");
    }
}

void becomeStream(int fd, int stream) {
    // A descriptor that already has the stream's number only loses its close-on-exec flag.
    const int result = fd == stream ? ::fcntl(fd, F_SETFD, 0) : ::dup2(fd, stream);
    if (result < 0) {
        failInChild("redirecting the standard streams");
    }
}

void closeAllBut(const int* kept, std::size_t count) {
    unsigned int from = STDERR_FILENO + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto fd = static_cast<unsigned int>(kept[i]);
        if (::fcntl(kept[i], F_SETFD, 0) != 0) {
            failInChild("keeping a descriptor open");
        }
        if (fd > from && ::close_range(from, fd - 1, 0) != 0) {
            failInChild("closing the descriptors");
        }
        from = fd + 1;
    }
    if (::close_range(from, UINT_MAX, 0) != 0) {
        failInChild("closing the descriptors");
    }
}

} // namespace

void startInChild(const ChildStart& start) {
    // The program goes with the test, even when the test dies without cleaning up; a parent that
    // died before the request took effect is one the child must not outlive either.
    ::prctl(PR_SET_PDEATHSIG, start.deathSignal);
    if (::getppid() != start.parent) {
        ::_exit(126);
    }
    defaultSignals();
    becomeStream(start.input, STDIN_FILENO);
    becomeStream(start.output, STDOUT_FILENO);
    becomeStream(start.error, STDERR_FILENO);
    closeAllBut(start.kept, start.keptCount);
    if (start.trustBundle != nullptr) {
        trustBundleInChild(start.trustBundle);
    }
    ::execve(start.program, start.argv, start.envp);
    failInChild(start.execFailure);
}

} // namespace testsupport
