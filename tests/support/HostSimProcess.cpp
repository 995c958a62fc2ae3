#include "HostSimProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildTrustStore.h"
#include "Files.h"
#include "Waiting.h"

extern char** environ;

namespace testsupport {

namespace {

// A dump ends with a line of its own that holds only the closing brace.
const std::string dumpEnd = "\n}\n";
// A host whose script has ended quits by itself; one that does not in this time is killed.
constexpr std::chrono::seconds endAfterScript(10);

// A descriptor of this process, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    int release() {
        const int kept = fd;
        fd = -1;
        return kept;
    }

private:
    int fd;
};

int openForWriting(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

std::size_t dumpEnds(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find(dumpEnd); at != std::string::npos;
         at = text.find(dumpEnd, at + dumpEnd.size())) {
        ++n;
    }
    return n;
}

int exitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

HostSimProcess::HostSimProcess(const HostSimLaunch& launch) {
    start(launch, nullptr);
}

HostSimProcess::HostSimProcess(const HostSimLaunch& launch, const std::string& script) {
    start(launch, &script);
}

void HostSimProcess::start(const HostSimLaunch& launch, const std::string* script) {
    std::vector<std::string> texts{launch.program};
    texts.insert(texts.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        argv.push_back(&text[0]);
    }
    argv.push_back(nullptr);
    std::vector<std::string> environmentTexts;
    std::vector<char*> envp;
    if (!launch.environment.empty()) {
        for (const auto& entry : launch.environment) {
            environmentTexts.push_back(entry.first + "=" + entry.second);
        }
        envp.reserve(environmentTexts.size() + 1);
        for (std::string& text : environmentTexts) {
            envp.push_back(&text[0]);
        }
        envp.push_back(nullptr);
    }
    char** const childEnvironment = launch.environment.empty() ? environ : envp.data();
    const std::string& bundle = launch.trustBundle;

    int in[2] = {-1, -1};
    if (script != nullptr) {
        const std::filesystem::path scriptFile = folder / "script";
        writeFile(scriptFile, *script);
        in[0] = ::open(scriptFile.c_str(), O_RDONLY | O_CLOEXEC);
    } else if (::pipe2(in, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make the script pipe of host-sim");
    }
    const Descriptor childInput(in[0]);
    Descriptor scriptInput(in[1]);
    const Descriptor childOutput(openForWriting(folder / "stdout"));
    const Descriptor childErrors(openForWriting(folder / "stderr"));
    if (childInput.get() < 0 || childOutput.get() < 0 || childErrors.get() < 0) {
        throw std::runtime_error("cannot prepare the standard streams of host-sim");
    }
    pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // The host goes with the test, even when the test dies without cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::dup2(childInput.get(), STDIN_FILENO) < 0 || ::dup2(childOutput.get(), STDOUT_FILENO) < 0 ||
            ::dup2(childErrors.get(), STDERR_FILENO) < 0) {
            failInChild("redirecting the standard streams");
        }
        if (!bundle.empty()) {
            trustBundleInChild(bundle.c_str());
        }
        ::execve(argv[0], argv.data(), childEnvironment);
        failInChild("exec host-sim");
    }
    input = scriptInput.release();
}

HostSimProcess::~HostSimProcess() {
    endScript();
    if (pid > 0 && !waitForEnd(endAfterScript)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

void HostSimProcess::send(const std::string& lines) {
    if (input < 0) {
        throw std::runtime_error("the script of host-sim has ended");
    }
    const std::string text = lines.empty() || lines.back() != '\n' ? lines + "\n" : lines;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(input, text.data() + written, text.size() - written);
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
    const std::size_t before = dumpEnds(output());
    send("dump");
    std::string out;
    if (!waitUntil(
            [&] {
                out = output();
                return dumpEnds(out) > before;
            },
            timeout)) {
        return std::string();
    }
    // The dump opens with a line of its own that holds only the opening brace.
    const std::size_t end = out.rfind(dumpEnd) + dumpEnd.size();
    const std::size_t opening = out.rfind("\n{\n", end - dumpEnd.size());
    const std::size_t begin = opening == std::string::npos ? 0 : opening + 1;
    return out.substr(begin, end - begin);
}

bool HostSimProcess::runUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout) {
    // The host's own wait paces the checks; a host that no longer answers ends the wait.
    bool hostGone = false;
    const bool held = waitUntil(
        [&] {
            if (holds()) {
                return true;
            }
            send("wait 0.05");
            hostGone = dump().empty();
            return hostGone;
        },
        timeout, std::chrono::microseconds(0));
    return held && !hostGone;
}

int HostSimProcess::finish() {
    endScript();
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    pid = -1;
    return exitStatus(status);
}

std::optional<int> HostSimProcess::quit(std::chrono::milliseconds limit) {
    send("quit");
    endScript();
    return waitForEnd(limit);
}

std::string HostSimProcess::output() const {
    return readFile(folder / "stdout");
}

std::string HostSimProcess::errors() const {
    return readFile(folder / "stderr");
}

void HostSimProcess::endScript() {
    if (input >= 0) {
        ::close(input);
        input = -1;
    }
}

std::optional<int> HostSimProcess::waitForEnd(std::chrono::milliseconds limit) {
    std::optional<int> status;
    waitUntil(
        [&] {
            int got = 0;
            if (::waitpid(pid, &got, WNOHANG) != pid) {
                return false;
            }
            status = got;
            return true;
        },
        limit);
    if (status) {
        pid = -1;
    }
    return status;
}

HostSimRun runHostSim(const HostSimLaunch& launch, const std::string& script) {
    HostSimProcess host(launch, script);
    HostSimRun run;
    run.status = host.finish();
    run.out = host.output();
    run.err = host.errors();
    return run;
}

} // namespace testsupport
