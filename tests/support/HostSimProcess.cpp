#include "HostSimProcess.h"

#include "Files.h"
#include "Waiting.h"

namespace testsupport {

namespace {

// A dump ends with a line of its own that holds only the closing brace.
const std::string dumpEnd = "\n}\n";
// A host whose script has ended quits by itself; one that does not in this time is killed.
constexpr std::chrono::seconds endAfterScript(10);
// A whole script runs to its end: long ones under the sanitizers take minutes, not more.
constexpr std::chrono::minutes finishLimit(5);

std::size_t dumpEnds(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find(dumpEnd); at != std::string::npos;
         at = text.find(dumpEnd, at + dumpEnd.size())) {
        ++n;
    }
    return n;
}

} // namespace

HostSimProcess::HostSimProcess(const HostSimLaunch& launch) {
    start(launch, nullptr);
}

HostSimProcess::HostSimProcess(const HostSimLaunch& launch, const std::string& script) {
    start(launch, &script);
}

void HostSimProcess::start(const HostSimLaunch& launch, const std::string* script) {
    ChildLaunch child;
    child.program = launch.program;
    child.arguments = launch.arguments;
    if (!launch.environment.empty()) {
        child.environment = launch.environment;
    }
    if (script != nullptr) {
        child.inputFile = folder / "script";
        writeFile(child.inputFile, *script);
    } else {
        child.inputPipe = true;
    }
    child.trustBundle = launch.trustBundle;
    process = std::make_unique<ChildProcess>(child);
}

HostSimProcess::~HostSimProcess() {
    process->closeInput();
    process->waitFor(endAfterScript);
}

void HostSimProcess::send(const std::string& lines) {
    process->write(lines.empty() || lines.back() != '\n' ? lines + "\n" : lines);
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
    process->closeInput();
    return process->waitFor(finishLimit).value_or(-1);
}

std::optional<int> HostSimProcess::quit(std::chrono::milliseconds limit) {
    send("quit");
    process->closeInput();
    return process->waitFor(limit);
}

std::string HostSimProcess::output() const {
    return process->output();
}

std::string HostSimProcess::errors() const {
    return process->errors();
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
