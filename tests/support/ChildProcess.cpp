/*
 * Starts a program as a process of its own and follows it to its end. start prepares every text,
 * the sorted descriptor list and the three stream descriptors before fork, so the child only runs
 * startInChild. The parent keeps the pipe's writing end for write() and registers the stream files
 * with the failure report. The exit status is cached in status_ after the first successful
 * waitpid, and signal, running and stop all stop acting on the pid once it is set. The destructor
 * kills a process still running, reaps it and reports its end.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildOutputReport.h"
#include "ChildStart.h"
#include "Files.h"
#include "Waiting.h"

// Passed as the child's environment when the launch gives none.
extern char** environ;

namespace testsupport {

namespace {

// The child may not search PATH itself: execvp is not async-signal-safe.
std::string findProgram(const std::string& program) {
    // A name with a slash is used as given, as a shell does.
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    // Using <= also tries an empty last entry: for "/a:/b", begin goes 0, then 3, then 6, which is
    // past the size of 5, so "/a/prog" and "/b/prog" are tried.
    for (std::size_t begin = 0; begin <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', begin), folders.size());
        std::string candidate = folders.substr(begin, end - begin) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        begin = end + 1;
    }
    // Not found: execve then fails in the child, which ends with 126.
    return program;
}

// The vector of pointers that exec takes, into texts that outlive it.
std::vector<char*> pointersInto(std::vector<std::string>& texts) {
    // The pointers aim into the strings, so texts must not grow or be reassigned afterwards; the
    // final null ends the list, as exec requires.
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        pointers.push_back(&text[0]);
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> environmentTexts(const std::map<std::string, std::string>& environment) {
    std::vector<std::string> texts;
    texts.reserve(environment.size());
    for (const auto& [name, value] : environment) {
        texts.push_back(name);
        texts.back().append("=").append(value);
    }
    return texts;
}

// Returns the child's end, or -1 on failure; with a pipe, the writing end goes to parentEnd.
// Close-on-exec keeps these copies out of other programs, and the child's stream set-up clears the
// flag on its own copy.
int openInput(const ChildLaunch& launch, Descriptor& parentEnd) {
    if (!launch.inputFile.empty()) {
        return ::open(launch.inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (!launch.inputPipe) {
        return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    parentEnd.reset(ends[1]);
    return ends[0];
}

int openForWriting(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

// A test's own clean-up may reap a child of its own kind by its pid; how that one ended is lost.
constexpr int reapedElsewhere = -1;

// A signal is reported as 128 + its number: SIGTERM, 15, gives 143.
int exitStatus(int waitStatus) {
    return WIFSIGNALED(waitStatus) ? signalExitStatus(WTERMSIG(waitStatus)) : WEXITSTATUS(waitStatus);
}

} // namespace

ChildProcess::ChildProcess(const ChildLaunch& launch) {
    // A temporary folder is made only when one of the two stream files is not given.
    if (launch.outputFile.empty() || launch.errorFile.empty()) {
        folder_.emplace("ku-child");
    }
    outputFile_ = launch.outputFile.empty() ? folder_->path() / "stdout" : launch.outputFile;
    errorFile_ = launch.errorFile.empty() ? folder_->path() / "stderr" : launch.errorFile;
    start(launch);
}

void ChildProcess::start(const ChildLaunch& launch) {
    const std::string program = findProgram(launch.program);
    std::vector<std::string> argumentTexts{launch.name.empty() ? launch.program : launch.name};
    argumentTexts.insert(argumentTexts.end(), launch.arguments.begin(), launch.arguments.end());
    const std::vector<char*> argv = pointersInto(argumentTexts);
    std::vector<std::string> environment =
        launch.environment ? environmentTexts(*launch.environment) : std::vector<std::string>();
    const std::vector<char*> envp = pointersInto(environment);
    std::vector<int> kept = launch.keptDescriptors;
    // ChildStart requires the kept descriptors in ascending order.
    std::sort(kept.begin(), kept.end());
    const std::string bundle = launch.trustBundle.string();
    const std::string execFailure = "exec " + program;

    Descriptor parentInput;
    // These close the parent's copies when start returns; the child holds its own.
    const Descriptor input(openInput(launch, parentInput));
    const Descriptor output(openForWriting(outputFile_));
    const Descriptor error(openForWriting(errorFile_));
    if (input.get() < 0 || output.get() < 0 || error.get() < 0) {
        throw std::runtime_error("cannot prepare the standard streams of " + launch.program);
    }
    ChildStart plan;
    plan.program = program.c_str();
    plan.argv = argv.data();
    plan.envp = launch.environment ? envp.data() : environ;
    plan.input = input.get();
    plan.output = output.get();
    plan.error = error.get();
    plan.kept = kept.data();
    plan.keptCount = kept.size();
    plan.trustBundle = bundle.empty() ? nullptr : bundle.c_str();
    plan.deathSignal = launch.deathSignal;
    plan.parent = ::getpid();
    plan.execFailure = execFailure.c_str();

    // Everything the child needs already exists at this point, as only async-signal-safe calls may
    // run between fork and exec.
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed for " + launch.program);
    }
    if (pid_ == 0) {
        startInChild(plan);
    }
    // Taken only after a successful fork; on an earlier throw, parentInput closes the pipe.
    input_.reset(parentInput.release());
    std::vector<std::pair<std::string, std::filesystem::path>> files = {{"standard output", outputFile_},
                                                                        {"standard error", errorFile_}};
    files.insert(files.end(), launch.reportedFiles.begin(), launch.reportedFiles.end());
    reportId_ = reportChildStarted({std::filesystem::path(program).filename().string(), pid_, files});
}

ChildProcess::~ChildProcess() {
    // stop leaves status_ set in every case, because it falls back to a blocking reap, so
    // dereferencing it here is sound.
    stop(SIGKILL, std::chrono::milliseconds(0));
    reportChildEnded(reportId_, *status_);
}

void ChildProcess::signal(int number) const {
    // Once reaped, the pid may already belong to another process.
    if (!status_) {
        ::kill(pid_, number);
    }
}

void ChildProcess::reap(int options) {
    int waitStatus = 0;
    pid_t got = -1;
    do {
        got = ::waitpid(pid_, &waitStatus, options);
    } while (got < 0 && errno == EINTR);
    // With WNOHANG, 0 means still running and status_ stays empty; an error other than EINTR means
    // another waitpid took the child.
    if (got == pid_) {
        status_ = exitStatus(waitStatus);
    } else if (got < 0) {
        status_ = reapedElsewhere;
    }
}

bool ChildProcess::running() {
    if (!status_) {
        reap(WNOHANG);
    }
    return !status_;
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) {
    // If the limit passes first, status_ is still empty and nullopt is returned.
    waitUntil([this] { return !running(); }, limit);
    return status_;
}

int ChildProcess::stop(int signal, std::chrono::milliseconds grace) {
    if (running()) {
        ::kill(pid_, signal);
    }
    // A grace of zero goes straight to SIGKILL and a blocking reap.
    if (!waitFor(grace)) {
        ::kill(pid_, SIGKILL);
        reap(0);
    }
    return *status_;
}

void ChildProcess::write(const std::string& text) {
    // A program that has ended makes the write fail with EPIPE, and the SIGPIPE that comes with it
    // would end the test program: it is blocked for the write and taken back if it came.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const bool whole = writeAll(text);
    // A zero timeout only drains a SIGPIPE already pending; it never waits for one.
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!whole) {
        throw std::runtime_error("process " + std::to_string(pid_) + " does not read its standard input");
    }
}

bool ChildProcess::writeAll(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // A closed input counts as a failed write.
        const ssize_t n =
            input_.get() < 0 ? -1 : ::write(input_.get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes also stops the loop, so it cannot spin forever.
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ChildProcess::output() const {
    // The whole file is read again on each call.
    return readFile(outputFile_);
}

std::string ChildProcess::errors() const {
    return readFile(errorFile_);
}

} // namespace testsupport
