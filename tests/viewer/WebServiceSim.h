#pragma once
// The simulated web service (web-service-sim) as a process on a free loopback port, and what it
// recorded of the page's HTTP requests.

#include "TestFolder.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct SimRequest {
    std::string method;
    std::string target;
    std::optional<std::string> token; // the "X-QVXclient-Token" field, when sent
};

class WebServiceSim {
public:
    // Starts it with the local test authority's certificate for localhost.
    explicit WebServiceSim(const std::filesystem::path& testAuthority);
    WebServiceSim(const WebServiceSim&) = delete;
    WebServiceSim& operator=(const WebServiceSim&) = delete;
    ~WebServiceSim();

    unsigned short port() const { return port_; }
    // The page's HTTP requests so far, in the order the service saw them.
    std::vector<SimRequest> requests() const;
    std::vector<SimRequest> requestsFor(const std::string& path) const;

private:
    testsupport::TestFolder folder_;
    pid_t pid_ = -1;
    unsigned short port_ = 0;
};
