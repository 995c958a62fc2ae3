// The simulated web service as a process on loopback, and its control requests.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

// A file of the local test authority.
std::string testca(const std::string& file);

struct ServiceOptions {
    int port = 0;                       // 0: a free port
    std::string certificate = "server"; // file stem in the test authority's folder
    std::vector<std::string> extraArguments;
};

class ServiceProcess {
public:
    explicit ServiceProcess(const ServiceOptions& options);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const { return listeningPort; }

    // A control request over HTTPS, on one kept-alive connection so that a test can ask often;
    // answers the response body. Throws when the request fails or its status is not 2xx.
    std::string post(const std::string& target, const std::string& body = std::string()) const;
    std::string get(const std::string& target) const;

    // GET /control/log: one JSON object a line.
    std::vector<std::string> logLines() const;

private:
    struct ControlConnection;

    std::string request(const std::string& method, const std::string& target, const std::string& body) const;

    mutable std::mutex controlMutex;
    mutable std::unique_ptr<ControlConnection> control;
    std::string certificateFile;
    int pid = -1;
    int listeningPort = 0;
    std::thread drain;
};

} // namespace linktest
