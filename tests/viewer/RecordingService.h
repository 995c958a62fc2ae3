#pragma once
// The simulated web service on a free loopback port, with a record of the page's HTTP requests.

#include "ServiceLog.h"
#include "ServiceProcess.h"
#include "TestFolder.h"

#include <string>
#include <vector>

class RecordingService {
public:
    // Starts it with the local test authority's certificate for localhost.
    RecordingService();

    unsigned short port() const { return static_cast<unsigned short>(service_.port()); }
    // The page's HTTP requests so far ("http" events), in the order the service saw them.
    std::vector<testsupport::ServiceEvent> requests() const;
    std::vector<testsupport::ServiceEvent> requestsFor(const std::string& path) const;

private:
    testsupport::ServiceOptions options() const;

    testsupport::TestFolder folder_{"ku-viewer-service"};
    testsupport::ServiceProcess service_;
};
