#include "ViewerProcess.h"

#include "ChildTrustStore.h"
#include "Files.h"
#include "TestFolder.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::failInChild;

} // namespace

ViewerProcess::ViewerProcess(const ViewerLaunch& launch) {
    std::vector<std::string> argumentTexts{"browsePane"};
    argumentTexts.insert(argumentTexts.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    argv.reserve(argumentTexts.size() + 1);
    for (auto& text : argumentTexts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : launch.environment) {
        environmentTexts.push_back(name);
        environmentTexts.back().append("=").append(value);
    }
    std::vector<char*> envp;
    envp.reserve(environmentTexts.size() + 1);
    for (auto& text : environmentTexts) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    const std::string program = launch.program.string();
    const std::string bundle = launch.trustBundle.string();
    const std::string output = launch.outputFile.string();
    const std::string error = launch.errorFile.string();

    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ != 0) {
        return;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) {
        failInChild("redirecting output");
    }
    if (!bundle.empty()) {
        testsupport::trustBundleInChild(bundle.c_str());
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    failInChild("exec browsePane");
}

ViewerProcess::~ViewerProcess() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        waitForExit(std::chrono::seconds(10));
    }
}

void ViewerProcess::signal(int number) const {
    ::kill(pid_, number);
}

bool ViewerProcess::running() {
    if (status_) {
        return false;
    }
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        status_ = status;
    }
    return !status_;
}

std::optional<int> ViewerProcess::waitForExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}
