#include "CFObject.h"

#include <CoreServices/CoreServices.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Far longer than any start of a program takes; the caller waits no longer.
constexpr int execTimeoutMs = 5000;

const char* opener() {
    const char* chosen = std::getenv("KU_URL_OPENER");
    return chosen != nullptr && *chosen != '\0' ? chosen : "xdg-open";
}

// The program's path as execvp would find it, looked up before fork: the search allocates.
std::string resolvedProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* searchPath = std::getenv("PATH");
    const std::string folders = searchPath != nullptr ? searchPath : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        std::string candidate = end > start ? folders.substr(start, end - start) : std::string(".");
        candidate += "/";
        candidate += program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

class Pipe {
public:
    Pipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) {
            ends_[0] = ends_[1] = -1;
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeReadEnd();
        closeWriteEnd();
    }
    bool isOpen() const { return ends_[0] >= 0; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeReadEnd() { closeEnd(0); }
    void closeWriteEnd() { closeEnd(1); }

private:
    void closeEnd(int which) {
        if (ends_[which] >= 0) {
            close(ends_[which]);
            ends_[which] = -1;
        }
    }
    int ends_[2] = {-1, -1};
};

// A program that the system opens begins with no signal blocked and every signal at its default,
// whatever its caller has blocked or ignored. SIGKILL, SIGSTOP and the C library's own signals
// refuse the change, and are at their defaults anyway.
void defaultSignalState() {
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        sigaction(signal, &defaults, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The opener's process, between fork and execve: only calls that are safe after fork.
// The failure pipe moves to 3, so that one call closes every other descriptor above 2. The opener
// starts with the signal state of a program of its own, not the caller's.
[[noreturn]] void runOpener(const char* program, char* const* argv, int failurePipe) {
    const int reportPipe =
        failurePipe < 0 || failurePipe == 3 ? failurePipe : dup3(failurePipe, 3, O_CLOEXEC);
    closefrom(reportPipe == 3 ? 4 : 3);
    defaultSignalState();
    execve(program, argv, environ);
    const int error = errno;
    const ssize_t written = write(reportPipe, &error, sizeof error);
    static_cast<void>(written); // the caller then reads an end without a reason
    _exit(127);
}

// The opener is the child of a child that ends at once: it belongs to the system's reaper from
// its start, so neither a wait of the caller's nor a thread of ours outlives the call.
bool startDetached(const char* program, char* const* argv, const Pipe& failure) {
    const pid_t middle = fork();
    if (middle < 0) {
        return false;
    }
    if (middle == 0) {
        // _Fork: the plain fork's handlers are not safe to run in a child of a threaded process.
        const pid_t openerPid = _Fork();
        if (openerPid == 0) {
            runOpener(program, argv, failure.writeEnd());
        }
        _exit(openerPid < 0 ? 1 : 0);
    }
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(middle, &status, 0);
    } while (done < 0 && errno == EINTR);
    // A host that ignores SIGCHLD has its children reaped by the system (ECHILD): the fork's
    // outcome then shows in the pipe alone.
    return done < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The pipe's write end closes when the opener's execve succeeds; a failed one sends its errno
// first. Answers 0 for a started opener.
int execOutcome(Pipe& failure) {
    failure.closeWriteEnd();
    pollfd ready{failure.readEnd(), POLLIN, 0};
    int polled = 0;
    do {
        polled = poll(&ready, 1, execTimeoutMs);
    } while (polled < 0 && errno == EINTR);
    if (polled <= 0) {
        return 0; // still starting: taken as started, the caller is not held longer
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(failure.readEnd(), &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

} // namespace

extern "C" {

OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL) {
    if (inURL == nullptr) {
        return paramErr;
    }
    std::string program = resolvedProgram(opener());
    if (program.empty()) {
        return kLSApplicationNotFoundErr;
    }
    std::string url = kuCF::resolvedText(*inURL);
    // An argument vector, never a shell: the URL reaches the opener as one argument, whatever it holds.
    char* const argv[] = {&program[0], &url[0], nullptr};
    Pipe failure;
    if (!failure.isOpen() || !startDetached(program.c_str(), argv, failure)) {
        return kLSLaunchFailedErr;
    }
    const int error = execOutcome(failure);
    if (error != 0) {
        return error == ENOENT ? kLSApplicationNotFoundErr : kLSLaunchFailedErr;
    }
    if (outLaunchedURL != nullptr) {
        *outLaunchedURL = new __CFURL(inURL->string, inURL->base); // NOLINT(cppcoreguidelines-owning-memory)
    }
    return noErr;
}

} // extern "C"
