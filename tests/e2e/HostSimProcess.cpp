/*
 * Runs host-sim as a child process that reads a script on its standard input, and collects its
 * output and errors on two reader threads. The constructor prepares every string before fork,
 * because the child may make only async-signal-safe calls. When a trust bundle is given, the child
 * bind-mounts it over the system CA file in a mount namespace of its own. The readers append under
 * the mutex, count finished dumps in the output and notify grew, and dump, runUntil and quit wait
 * on grew. quit closes the input and reaps the child, and the destructor kills a child still
 * running and then joins the readers.
 */
#include "HostSimProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Waiting.h"

namespace e2etest {

namespace {

// The test bundle is mounted over this path, so only the child and its own children see the test
// authority.
const char* const systemBundle = "/etc/ssl/certs/ca-certificates.crt";
// A dump ends with a line of its own that holds only the closing brace.
const std::string dumpEnd = "\n}\n";

// Between fork and exec only async-signal-safe calls: everything is prepared before.
[[noreturn]] void failInChild(const char* what) {
    // errno is read first, before any of the writes can change it.
    const char* reason = std::strerror(errno);
    (void)!write(STDERR_FILENO, what, std::strlen(what));
    (void)!write(STDERR_FILENO, ": ", 2);
    (void)!write(STDERR_FILENO, reason, std::strlen(reason));
    (void)!write(STDERR_FILENO, "\n", 1);
    // _exit, not exit, so that no atexit handlers or stdio buffers copied from the parent run in
    // the child.
    _exit(126);
}

// Counts occurrences that do not overlap, starting at from, so "\n}\n\n}\n" from 0 gives 2.
std::size_t occurrencesFrom(const std::string& text, const std::string& part, std::size_t from) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part, from); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++n;
    }
    return n;
}

} // namespace

HostSimProcess::HostSimProcess(const HostSimLaunch& launch) {
    std::vector<std::string> environmentTexts;
    for (const auto& entry : launch.environment) {
        environmentTexts.push_back(entry.first + "=" + entry.second);
    }
    // envp points into environmentTexts, which must outlive execve. The child's copy of this frame
    // keeps both alive.
    std::vector<char*> envp;
    envp.reserve(environmentTexts.size() + 1);
    for (std::string& text : environmentTexts) {
        envp.push_back(&text[0]);
    }
    envp.push_back(nullptr);
    std::string program = launch.program;
    // argv[0] is also the path that execve runs.
    char* const argv[] = {&program[0], nullptr};
    const std::string bundle = launch.trustBundle;

    int in[2];
    int outPipe[2];
    int errPipe[2];
    // O_CLOEXEC keeps the parent's pipe ends out of host-sim. dup2 does not carry the flag, so the
    // copies on descriptors 0, 1 and 2 stay open across exec.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // The child gets SIGKILL when its parent dies, so a crashed test leaves no host-sim
        // behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (dup2(in[0], STDIN_FILENO) < 0 || dup2(outPipe[1], STDOUT_FILENO) < 0 ||
            dup2(errPipe[1], STDERR_FILENO) < 0) {
            failInChild("redirecting the standard streams");
        }
        if (!bundle.empty()) {
            if (unshare(CLONE_NEWNS) != 0) {
                failInChild("a private mount namespace for the test trust store (needs CAP_SYS_ADMIN)");
            }
            // Marking / private, recursively, before the bind mount keeps the mount from
            // propagating to other namespaces.
            if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(bundle.c_str(), systemBundle, nullptr, MS_BIND, nullptr) != 0) {
                failInChild("mounting the test trust store");
            }
        }
        execve(argv[0], argv, envp.data());
        // execve returns only on failure.
        failInChild("exec host-sim");
    }
    // The parent must close the child's ends. Otherwise this process would stay a writer and the
    // readers would never see end of file.
    close(in[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    input = in[1];
    // Each reader owns its read end and closes it at end of file.
    outReader = std::thread([this, fd = outPipe[0]] { keep(fd, out, true); });
    errReader = std::thread([this, fd = errPipe[0]] { keep(fd, err, false); });
}

HostSimProcess::~HostSimProcess() {
    // Closing the input ends host-sim's script.
    if (input >= 0) {
        close(input);
    }
    // WNOHANG returning 0 means the child still runs, so it is killed and then reaped. After quit
    // has reaped it, pid is -1 and this step is skipped.
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // The readers end when the last writer of each pipe has gone: the host and any viewer of it.
    outReader.join();
    errReader.join();
}

// Reads until end of file or a read error, retrying when a signal interrupts the read.
void HostSimProcess::keep(int fd, std::string& into, bool countDumps) {
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Only the new part, and the end of a dump that a read may have cut in two.
            const std::size_t from = into.size() >= dumpEnd.size() ? into.size() - dumpEnd.size() + 1 : 0;
            into.append(buffer, static_cast<std::size_t>(got));
            if (countDumps) {
                dumps += occurrencesFrom(into, dumpEnd, from);
            }
        }
        // Wakes dump, runUntil and quit after the lock is released.
        grew.notify_all();
    }
    close(fd);
}

void HostSimProcess::send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    // Loops over partial writes, and throws once the child no longer takes its input.
    while (written < text.size()) {
        const ssize_t n = write(input, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw std::runtime_error("host-sim does not read its script any more");
        }
        written += static_cast<std::size_t>(n);
    }
}

std::string HostSimProcess::dump(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex);
    // Counting before the request means that only a dump arriving afterwards ends the wait.
    const std::size_t before = dumps;
    // The lock is released for send. A write blocked on a full pipe could otherwise wait on
    // host-sim, while host-sim waits on output that the readers cannot append during the lock.
    lock.unlock();
    send("dump");
    lock.lock();
    // Gives an empty string on timeout, which runUntil treats as a host that is gone.
    if (!grew.wait_for(lock, timeout, [&] { return dumps > before; })) {
        return std::string();
    }
    // The dump opens with a line of its own that holds only the opening brace.
    const std::size_t end = out.rfind(dumpEnd) + dumpEnd.size();
    const std::size_t opening = out.rfind("\n{\n", end - dumpEnd.size());
    // The dump begins after the newline of the opening marker, or at 0 when there is none.
    const std::size_t begin = opening == std::string::npos ? 0 : opening + 1;
    return out.substr(begin, end - begin);
}

bool HostSimProcess::runUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout) {
    // The host's own wait paces the checks; a host that no longer answers ends the wait.
    bool hostGone = false;
    const bool held = testsupport::waitUntil(
        [&] {
            if (holds()) {
                return true;
            }
            // The reply to the dump shows that the host has finished its wait, so the host paces
            // each round. The zero interval passed to waitUntil adds no pause of its own.
            send("wait 0.05");
            hostGone = dump().empty();
            return hostGone;
        },
        timeout, std::chrono::microseconds(0));
    // Succeeds only if the condition held, not when the wait ended because the host stopped
    // answering.
    return held && !hostGone;
}

std::optional<int> HostSimProcess::quit(std::chrono::milliseconds limit) {
    send("quit");
    close(input);
    // Set to -1 so that the destructor does not close the descriptor a second time.
    input = -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            // The raw waitpid status. A value of 0 means a normal exit with code 0.
            return status;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::unique_lock<std::mutex> lock(mutex);
        // Waits at most 10 ms between polls, and wakes sooner when output arrives.
        grew.wait_for(lock, std::chrono::milliseconds(10));
    }
}

std::string HostSimProcess::output() const {
    // Copies under the lock, because the readers may be appending.
    std::lock_guard<std::mutex> lock(mutex);
    return out;
}

std::string HostSimProcess::errors() const {
    std::lock_guard<std::mutex> lock(mutex);
    return err;
}

} // namespace e2etest
