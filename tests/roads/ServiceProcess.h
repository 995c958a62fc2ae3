// The simulated web service (web-service-sim) as a process on loopback, and its control requests.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "ServiceLog.h"

namespace servicetest {

// The port of the service host the add-on was built for.
int servicePort();

class ServiceProcess {
public:
    // Starts the service on that port with the test authority's certificate for localhost. The
    // build settings' port may be held for a moment by a test of another build tree on this
    // machine, so a start that fails is tried again until the deadline; throws after it.
    explicit ServiceProcess(int port, std::chrono::seconds deadline = std::chrono::seconds(30));
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const { return listeningPort; }

    // A control request over HTTPS (the test authority's root trusted, the host name checked);
    // answers the body. Throws when the request fails or its status is not 2xx.
    std::string post(const std::string& target, const std::string& body = std::string()) const;

    // Everything recorded so far.
    std::vector<ServiceEvent> log() const;

private:
    struct ControlConnection;

    std::string request(const std::string& method, const std::string& target, const std::string& body) const;
    bool tryStart(int port, std::string& failure);
    void stop();

    mutable std::mutex controlMutex;
    mutable std::unique_ptr<ControlConnection> control;
    pid_t pid = -1;
    int listeningPort = 0;
    std::thread drain;
};

} // namespace servicetest
