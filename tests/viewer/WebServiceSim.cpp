/*
 * Runs web-service-sim as a child process on a port the service chooses, and learns that port from
 * the first line it prints to a pipe. The service appends one JSON line per event to record.jsonl
 * in the object's own TestFolder. requests() and requestsFor() reread that whole file on each
 * call. The destructor sends the child SIGTERM and reaps it.
 */
#include "WebServiceSim.h"

#include "Files.h"

#include <rapidjson/document.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::readFile;

// How long to wait for the "listening on" line before giving up.
constexpr auto kStartLimit = std::chrono::seconds(20);

// Reads the first line the service prints, "listening on 127.0.0.1:PORT".
std::string firstLine(int fd) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    // Reads until a newline arrives, a timeout or poll error occurs, or the pipe reaches EOF (got
    // <= 0), as when the child exits.
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd waiting{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[128];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // Returns what came before the newline, or the whole text if no newline arrived.
    return text.substr(0, text.find('\n'));
}

} // namespace

// Passing "--port 0" lets the service pick a free port, which it then reports on stdout.
WebServiceSim::WebServiceSim(const std::filesystem::path& testAuthority) {
    const std::string program = WEB_SERVICE_SIM_PROGRAM;
    std::string certificate = (testAuthority / "server.pem").string();
    std::string key = (testAuthority / "server.key").string();
    std::string record = (folder_ / "record.jsonl").string();
    std::vector<std::string> texts{"web-service-sim", "--port", "0",        "--cert", certificate,
                                   "--key",           key,      "--record", record};
    // execv needs a null-terminated array of char*, pointing into texts, which stays alive until
    // the exec.
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (auto& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    const std::string errorFile = (folder_ / "stderr").string();
    int pipeEnds[2];
    // With O_CLOEXEC, neither end of the pipe leaks into the exec'd program. dup2 clears that flag
    // on the copy, so only the duplicated stdout stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // If fork fails, pid_ is -1, the line stays empty, and the check below throws.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(error, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    const std::string line = pid_ > 0 ? firstLine(pipeEnds[0]) : std::string();
    ::close(pipeEnds[0]);
    const auto colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
        throw std::runtime_error("web-service-sim did not start: \"" + line + "\" " +
                                 readFile(folder_ / "stderr"));
    }
    port_ = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
}

WebServiceSim::~WebServiceSim() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // waitpid is retried when a signal interrupts it, so the child is always reaped before the
        // object goes.
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

// Lines that fail to parse, are not objects, or whose "event" is not "http" are skipped.
std::vector<SimRequest> WebServiceSim::requests() const {
    std::vector<SimRequest> requests;
    std::istringstream lines(readFile(folder_ / "record.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        rapidjson::Document event;
        event.Parse(line.c_str());
        if (event.HasParseError() || !event.IsObject() || !event.HasMember("event") ||
            std::string(event["event"].GetString()) != "http") {
            continue;
        }
        // The token stays empty unless the record has a string "token" field.
        SimRequest request{event["method"].GetString(), event["target"].GetString(), std::nullopt};
        if (event.HasMember("token") && event["token"].IsString()) {
            request.token = event["token"].GetString();
        }
        requests.push_back(request);
    }
    return requests;
}

std::vector<SimRequest> WebServiceSim::requestsFor(const std::string& path) const {
    std::vector<SimRequest> found;
    for (const auto& request : requests()) {
        // Compares only the part of the target before '?': "/?a=b" matches "/". A target without
        // '?' is compared whole, since find gives npos.
        if (request.target.substr(0, request.target.find('?')) == path) {
            found.push_back(request);
        }
    }
    return found;
}
