#include "ServiceProgram.h"

#include <algorithm>

#include "Waiting.h"

namespace testsupport {

namespace {

const std::string listeningPrefix = "listening on 127.0.0.1:";
const std::string recordOption = "--record";
// A service that ends on SIGTERM writes its last lines and, under the sanitizers, its checks.
constexpr std::chrono::seconds stopGrace(30);

} // namespace

ServiceProgram::ServiceProgram(const std::vector<std::string>& arguments) : process_(launch(arguments)) {}

ChildLaunch ServiceProgram::launch(const std::vector<std::string>& arguments) const {
    ChildLaunch launch;
    launch.program = KU_WEB_SERVICE_SIM;
    launch.outputFile = folder_ / "stdout";
    launch.errorFile = folder_ / "stderr";
    const auto given = std::find(arguments.begin(), arguments.end(), recordOption);
    if (given != arguments.end() && given + 1 != arguments.end()) {
        launch.arguments = arguments;
        launch.reportedFiles = {{"log", *(given + 1)}};
    } else {
        // First, so that a command line a test refuses on purpose stays refused for its own reason.
        const std::string record = (folder_ / "log.jsonl").string();
        launch.arguments = {recordOption, record};
        launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
        launch.reportedFiles = {{"log", record}};
    }
    // A service left behind by a test that died would hold its port; it is told to go.
    launch.deathSignal = SIGTERM;
    return launch;
}

ServiceProgram::~ServiceProgram() {
    process_.stop(SIGTERM, stopGrace);
}

unsigned short ServiceProgram::port(std::chrono::milliseconds timeout) {
    std::string output;
    waitUntil(
        [&] {
            output = standardOutput();
            return output.find('\n') != std::string::npos || !process_.running();
        },
        timeout);
    output = standardOutput();
    if (output.compare(0, listeningPrefix.size(), listeningPrefix) != 0 ||
        output.find('\n') == std::string::npos) {
        return 0;
    }
    return static_cast<unsigned short>(std::stoi(output.substr(listeningPrefix.size())));
}

int ServiceProgram::terminate() {
    process_.signal(SIGTERM);
    return waitForExit();
}

int ServiceProgram::waitForExit(std::chrono::milliseconds timeout) {
    return process_.waitFor(timeout).value_or(-1);
}

std::string ServiceProgram::standardOutput() const {
    return process_.output();
}

std::string ServiceProgram::standardError() const {
    return process_.errors();
}

} // namespace testsupport
