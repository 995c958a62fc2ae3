// The simulated web service (web-service-sim) as a process on loopback, and its control requests.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ServiceLog.h"
#include "ServicePort.h"
#include "ServiceProgram.h"
#include "TestAuthority.h"

namespace testsupport {

struct ServiceOptions {
    int port = servicePort();           // 0: a free port
    std::string certificate = "server"; // file stem in the test authority's folder
    std::vector<std::string> extraArguments;
    // The build settings' port may be held for a moment by a test of another build tree on this
    // machine, so a start that fails is tried again until this has passed.
    std::chrono::milliseconds startDeadline = std::chrono::seconds(30);
};

class ServiceProcess {
public:
    // Throws when the service has not started by the options' deadline.
    explicit ServiceProcess(const ServiceOptions& options = ServiceOptions());
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const { return listeningPort; }
    // What the service wrote to its standard error so far.
    std::string standardError() const { return program->standardError(); }

    // A control request over HTTPS, on one kept-alive connection so that a test can ask often;
    // answers the response body. Throws when the request fails or its status is not 2xx.
    std::string post(const std::string& target, const std::string& body = std::string()) const;

    // GET /control/log: one JSON object a line, as the service wrote them, and read into events.
    std::vector<std::string> logLines() const;
    std::vector<ServiceEvent> log() const;

private:
    struct ControlConnection;

    std::string request(const std::string& method, const std::string& target, const std::string& body) const;
    bool tryStart(const ServiceOptions& options, std::string& failure);

    mutable std::mutex controlMutex;
    mutable std::unique_ptr<ControlConnection> control;
    std::string certificateFile;
    std::unique_ptr<ServiceProgram> program;
    int listeningPort = 0;
};

} // namespace testsupport
