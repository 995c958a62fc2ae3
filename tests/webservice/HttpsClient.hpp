#pragma once

#include <string>
#include <utility>
#include <vector>

namespace simtest {

struct HttpsReply {
    int status = 0; // 0: no answer in time
    std::string body;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string field(const std::string& name) const;
};

// One request to the service on 127.0.0.1, verifying its certificate against the local
// test authority; waits a few seconds at most.
HttpsReply https_request(unsigned short port, const std::string& method, const std::string& target,
                         const std::string& body = std::string(),
                         const std::vector<std::pair<std::string, std::string>>& fields = {});

} // namespace simtest
