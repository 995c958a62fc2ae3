#include "ServiceProgram.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Files.h"

namespace testsupport {

namespace {

const std::string listeningPrefix = "listening on 127.0.0.1:";

bool hasLine(const std::string& output, bool ended) {
    return ended || output.find('\n') != std::string::npos;
}

bool hasEnded(const std::string&, bool ended) {
    return ended;
}

int exitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

ServiceProgram::ServiceProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> texts{KU_WEB_SERVICE_SIM};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        argv.push_back(&text[0]);
    }
    argv.push_back(nullptr);

    const std::string errorFile = (folder_ / "stderr").string();
    const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int out[2];
    if (error < 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        if (error >= 0) {
            ::close(error);
        }
        throw std::runtime_error("cannot prepare the output of web-service-sim");
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // The service goes with the test, even when the test dies without cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(error, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(error);
    if (pid_ < 0) {
        ::close(out[0]);
        throw std::runtime_error("fork failed");
    }
    const int fd = out[0];
    // Whatever the service prints must not fill the pipe and stop it.
    reader_ = std::thread([this, fd] { readOutput(fd); });
}

ServiceProgram::~ServiceProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    reader_.join();
}

void ServiceProgram::readOutput(int fd) {
    char chunk[4096];
    for (;;) {
        const ssize_t size = ::read(fd, chunk, sizeof chunk);
        if (size < 0 && errno == EINTR) {
            continue;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (size <= 0) {
            ended_ = true;
            changed_.notify_all();
            break;
        }
        output_.append(chunk, static_cast<std::size_t>(size));
        changed_.notify_all();
    }
    ::close(fd);
}

bool ServiceProgram::waitForOutput(bool (*done)(const std::string& output, bool ended),
                                   std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(output_, ended_); });
}

unsigned short ServiceProgram::port(std::chrono::milliseconds timeout) {
    waitForOutput(hasLine, timeout);
    const std::string output = standardOutput();
    if (output.compare(0, listeningPrefix.size(), listeningPrefix) != 0 ||
        output.find('\n') == std::string::npos) {
        return 0;
    }
    return static_cast<unsigned short>(std::stoi(output.substr(listeningPrefix.size())));
}

int ServiceProgram::terminate() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
    }
    return waitForExit();
}

int ServiceProgram::waitForExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0 || !waitForOutput(hasEnded, timeout)) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return exitStatus(status);
}

std::string ServiceProgram::standardOutput() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
}

std::string ServiceProgram::standardError() const {
    return readFile(folder_ / "stderr");
}

} // namespace testsupport
