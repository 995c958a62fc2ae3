// One road of the web service's requests through the whole add-on: the add-on (its entry points,
// shell, link and import, linked into this program) runs in a simulated host of its own, the
// simulated web service runs as a process on the service port of the build settings, and the two
// meet over a real TLS websocket on loopback. The add-on is started as a user starts it: loaded,
// its palette opened from its menu and the viewer button clicked, which opens the link.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AddonSession.h"
#include "Host.h"
#include "ServiceProcess.h"

namespace roadstest {

constexpr std::chrono::seconds stepTimeout(20);

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the add-on into a new host with these settings and opens its link; the link's
    // "Hello2" has arrived when it returns.
    void startAddOn(const hostsim::HostSettings& settings = hostsim::HostSettings());

    // Asks the add-on over the link and lets the host run until the service has `answers` more
    // texts from the add-on (its pings aside); false when they did not all come in time.
    bool import(const std::string& buildupText, std::size_t answers = 2);
    bool count(std::size_t answers = 1);

    // Closes the palette, which ends the link with a close frame after everything sent before it,
    // and answers every text the add-on sent on the link, its pings aside.
    std::vector<std::string> closeAndCollect();

    hostsim::Host& host() { return *simulated; }
    hostsim::Project& project() { return simulated->project(); }

    std::unique_ptr<testsupport::ServiceProcess> service;

private:
    bool request(const std::string& target, const std::string& body, std::size_t answers);
    bool pumpUntil(const std::function<bool()>& holds);
    std::size_t textsSoFar() const;

    std::unique_ptr<hostsim::Host> simulated;
    std::unique_ptr<hostsim::AddonSession> session;
    int link = -1;
};

} // namespace roadstest
