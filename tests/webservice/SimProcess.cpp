/*
 * Runs the WEB_SERVICE_SIM executable with posix_spawn, with its standard output on a pipe and its
 * standard error in a file inside a fresh temporary folder. read_until is the one reader of the
 * pipe and adds everything it reads to output_. port waits for the first line; terminate and
 * wait_for_exit read to end of file, which comes when the child has ended, before reaping it. The
 * destructor kills and reaps a child that is still known, closes the pipe and removes the folder.
 */
#include "SimProcess.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Lets the child inherit the test's environment.
extern char** environ;

namespace simtest {

namespace {

constexpr int start_timeout_ms = 10000;
constexpr int end_timeout_ms = 10000;

bool has_line(const std::string& text) {
    return text.find('\n') != std::string::npos;
}

// A condition that never holds, so read_until reads until end of file or the deadline.
bool never(const std::string&) {
    return false;
}

} // namespace

// mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700.
std::string make_temp_folder() {
    std::string pattern = "/tmp/webservice-test-XXXXXX";
    if (!mkdtemp(&pattern[0])) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// folder_ is declared before error_file_, so it is initialised first and error_file_ can be built
// from it.
SimProcess::SimProcess(const std::vector<std::string>& arguments)
    : folder_(make_temp_folder()), error_file_(folder_ + "/stderr") {
    int fds[2];
    // Both ends are close-on-exec; the dup2 copy onto standard output does not carry the flag, so
    // the child keeps only that descriptor.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The child opens and truncates the file itself before exec, so standard error starts empty on
    // each run.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_file_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv_text{WEB_SERVICE_SIM};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    // These pointers point into argv_text, which must stay alive and unchanged until posix_spawn
    // returns.
    std::vector<char*> argv;
    argv.reserve(argv_text.size() + 1);
    for (auto& argument : argv_text) {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);
    const int result = posix_spawn(&pid_, WEB_SERVICE_SIM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so the read end reports end of file once the child exits.
    close(fds[1]);
    output_pipe_ = fds[0];
    if (result != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start web-service-sim");
    }
}

SimProcess::~SimProcess() {
    if (pid_ > 0) {
        // SIGKILL rather than SIGTERM, so the destructor never waits on a child that ignores
        // termination.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_pipe_ >= 0) {
        close(output_pipe_);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Returns false only when the deadline passes; it returns true when done holds or the pipe reports
// end of file or an error. An empty poll loops back to the deadline check.
bool SimProcess::read_until(bool (*done)(const std::string&), int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done(output_)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            return false;
        }
        pollfd fd{output_pipe_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t size = read(output_pipe_, chunk, sizeof chunk);
        if (size <= 0) {
            return true; // end of output: the process has ended
        }
        output_.append(chunk, static_cast<std::size_t>(size));
    }
    return true;
}

unsigned short SimProcess::port() {
    read_until(has_line, start_timeout_ms);
    const std::string prefix = "listening on 127.0.0.1:";
    if (output_.rfind(prefix, 0) != 0 || !has_line(output_)) {
        return 0;
    }
    return static_cast<unsigned short>(std::stoi(output_.substr(prefix.size())));
}

int SimProcess::terminate() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
    }
    return wait_for_exit();
}

int SimProcess::wait_for_exit() {
    // If end of file does not come in time, pid_ is kept, so the destructor still kills the child.
    if (pid_ <= 0 || !read_until(never, end_timeout_ms)) {
        return -1;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal reports 128 plus the signal number, as shells do: SIGKILL (9)
    // gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string SimProcess::standard_error() const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(error_file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace simtest
