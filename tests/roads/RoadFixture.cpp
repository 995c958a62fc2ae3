/*
 * Drives the add-on end to end for the road tests. SetUp starts the simulated service; startAddOn
 * builds a simulated host, loads the linked add-on into it and opens its link through the menu and
 * palette; import and count post control requests to the service and pump the host's event loop
 * until enough texts from the add-on show up in the service's log. The link id, taken from the
 * service's "ws-open" event, ties every later log query to this session. closeAndCollect closes
 * the palette and reads back all texts sent on the link.
 */
#include "RoadFixture.h"

#include "ACAPinc.h"
#include "HostLoader.h"
#include "HostPaths.h"
#include "ServiceLog.h"
#include "Waiting.h"

namespace roadstest {

namespace {

using testsupport::eventsOf;
using testsupport::ServiceEvent;

constexpr short addOnMenu = 32500;
constexpr Int32 paletteMenuItem = 1;
constexpr short viewerButton = 2;

// The bundle's path is derived from the folder of this test executable.
std::string addOnBundle() {
    return hostsim::hostFolderOf(hostsim::ownExecutable()) + hostsim::addonBundleFromHostFolder;
}

} // namespace

void RoadTest::SetUp() {
    service = std::make_unique<testsupport::ServiceProcess>();
}

void RoadTest::TearDown() {
    // FreeData waits for every thread of the add-on before the host goes.
    session.reset();
    simulated.reset();
    service.reset();
}

void RoadTest::startAddOn(const hostsim::HostSettings& settings) {
    simulated = std::make_unique<hostsim::Host>(settings);
    session = std::make_unique<hostsim::AddonSession>(
        *simulated, hostsim::AddonModule::linked(GetExportedFuncAddrs, SetImportedFuncAddrs), addOnBundle());
    ASSERT_TRUE(session->start());
    ASSERT_EQ(simulated->chooseMenu(addOnMenu, paletteMenuItem), NoError);
    ASSERT_TRUE(simulated->clickPalette(viewerButton));
    // Polls the service log until a "ws-open" has arrived and the add-on has sent at least one
    // text on it; link takes the newest open's id on each round.
    const bool opened = testsupport::waitUntil(
        [&] {
            const std::vector<ServiceEvent> log = service->log();
            const std::vector<ServiceEvent> opens = eventsOf(log, "ws-open");
            if (opens.empty()) {
                return false;
            }
            link = opens.back().id;
            return !testsupport::textsFromAddOn(log, link).empty();
        },
        stepTimeout);
    ASSERT_TRUE(opened) << "the add-on's link did not open";
    // Exactly one open: the add-on made a single link.
    ASSERT_EQ(eventsOf(service->log(), "ws-open").size(), 1u);
}

bool RoadTest::import(const std::string& buildupText, std::size_t answers) {
    return request("/control/import", buildupText, answers);
}

bool RoadTest::count(std::size_t answers) {
    return request("/control/count", std::string(), answers);
}

bool RoadTest::request(const std::string& target, const std::string& body, std::size_t answers) {
    // Counting before posting keeps older texts out: with 3 texts so far and answers 2, it waits
    // for 5.
    const std::size_t expected = textsSoFar() + answers;
    service->post(target, body);
    return pumpUntil([&] { return textsSoFar() >= expected; });
}

// The add-on's network thread posts each request to the host's event loop, which runs on this,
// the host's main thread, only while the test lets it.
bool RoadTest::pumpUntil(const std::function<bool()>& holds) {
    // An interval of 0, since each round already runs the host's loop for 0.01 before checking.
    return testsupport::waitUntil(
        [&] {
            simulated->runFor(0.01);
            return holds();
        },
        stepTimeout, std::chrono::milliseconds(0));
}

std::size_t RoadTest::textsSoFar() const {
    // Reads the whole log on each call, so the count includes everything sent on the link so far.
    return testsupport::textsFromAddOn(service->log(), link).size();
}

std::vector<std::string> RoadTest::closeAndCollect() {
    EXPECT_TRUE(simulated->closePalette());
    std::vector<ServiceEvent> log;
    // Closing the palette ends the link; this waits for the service to record a "ws-end" on it.
    const bool ended = testsupport::waitUntil(
        [&] {
            log = service->log();
            return !eventsOf(log, "ws-end", link).empty();
        },
        stepTimeout);
    EXPECT_TRUE(ended) << "the link did not end";
    if (ended) {
        // 1000 is the websocket close code for a normal closure.
        EXPECT_EQ(eventsOf(log, "ws-end", link)[0].status, 1000);
    }
    // Returns the texts even when no end was seen, so the caller's comparison still shows what
    // arrived.
    return testsupport::textsFromAddOn(log, link);
}

} // namespace roadstest
