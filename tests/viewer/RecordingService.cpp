/*
 * Runs the simulated service with a record file in a test folder and reads the page's HTTP
 * requests back from that file. options() reads folder_, so folder_ must stay declared before
 * service_. Each requests() call rereads and parses the whole record.
 */
#include "RecordingService.h"

#include "Files.h"

RecordingService::RecordingService() : service_(options()) {}

testsupport::ServiceOptions RecordingService::options() const {
    testsupport::ServiceOptions options;
    options.port = 0;
    options.extraArguments = {"--record", (folder_ / "record.jsonl").string()};
    return options;
}

std::vector<testsupport::ServiceEvent> RecordingService::requests() const {
    const std::string record = testsupport::readFile(folder_ / "record.jsonl");
    return testsupport::eventsOf(testsupport::parseServiceLog(testsupport::serviceLogLines(record)), "http");
}

std::vector<testsupport::ServiceEvent> RecordingService::requestsFor(const std::string& path) const {
    std::vector<testsupport::ServiceEvent> found;
    for (const auto& request : requests()) {
        // The query is dropped before comparing: "/ready?x=1" matches "/ready". Without a '?',
        // find gives npos and the whole target is compared.
        if (request.target.substr(0, request.target.find('?')) == path) {
            found.push_back(request);
        }
    }
    return found;
}
