#include "RecordingService.h"

#include "Files.h"

#include <rapidjson/document.h>

#include <sstream>

RecordingService::RecordingService() : service_(options()) {}

testsupport::ServiceOptions RecordingService::options() const {
    testsupport::ServiceOptions options;
    options.port = 0;
    options.extraArguments = {"--record", (folder_ / "record.jsonl").string()};
    return options;
}

std::vector<SimRequest> RecordingService::requests() const {
    std::vector<SimRequest> requests;
    std::istringstream lines(testsupport::readFile(folder_ / "record.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        rapidjson::Document event;
        event.Parse(line.c_str());
        if (event.HasParseError() || !event.IsObject() || !event.HasMember("event") ||
            std::string(event["event"].GetString()) != "http") {
            continue;
        }
        SimRequest request{event["method"].GetString(), event["target"].GetString(), std::nullopt};
        if (event.HasMember("token") && event["token"].IsString()) {
            request.token = event["token"].GetString();
        }
        requests.push_back(request);
    }
    return requests;
}

std::vector<SimRequest> RecordingService::requestsFor(const std::string& path) const {
    std::vector<SimRequest> found;
    for (const auto& request : requests()) {
        if (request.target.substr(0, request.target.find('?')) == path) {
            found.push_back(request);
        }
    }
    return found;
}
