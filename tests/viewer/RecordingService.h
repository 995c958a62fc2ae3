#pragma once
// The simulated web service on a free loopback port, with a record of the page's HTTP requests.

#include "ServiceProcess.h"
#include "TestFolder.h"

#include <optional>
#include <string>
#include <vector>

struct SimRequest {
    std::string method;
    std::string target;
    std::optional<std::string> token; // the "X-QVXclient-Token" field, when sent
};

class RecordingService {
public:
    // Starts it with the local test authority's certificate for localhost.
    RecordingService();

    unsigned short port() const { return static_cast<unsigned short>(service_.port()); }
    // The page's HTTP requests so far, in the order the service saw them.
    std::vector<SimRequest> requests() const;
    std::vector<SimRequest> requestsFor(const std::string& path) const;

private:
    testsupport::ServiceOptions options() const;

    testsupport::TestFolder folder_{"ku-viewer-service"};
    testsupport::ServiceProcess service_;
};
