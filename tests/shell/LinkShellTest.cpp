// The shell's part of the web-service link, against the simulated web service on the service
// port: the viewer button starts the link once, the palette's close ends it with a close frame,
// and FreeData stops every thread of the add-on whatever the link is doing.
#include "ServiceLog.h"
#include "ServiceProcess.h"
#include "ShellFixture.h"
#include "SilentListener.h"
#include "Waiting.h"

namespace shelltest {
namespace {

using testsupport::eventsOf;
using testsupport::ServiceEvent;
using testsupport::servicePort;
using testsupport::SilentListener;
using namespace std::chrono_literals;

class LinkShell : public ShellTest {
protected:
    void startService() { service = std::make_unique<testsupport::ServiceProcess>(); }

    // Loads and starts the add-on; the thread count's baseline is taken before, with the
    // service's own helper thread already running.
    void startAddOn() {
        baseline = threadCount();
        addOn = loadAddOn(host);
        ASSERT_TRUE(addOn->start());
    }

    std::vector<ServiceEvent> log() const { return service->log(); }

    bool waitForLog(const std::function<bool(const std::vector<ServiceEvent>&)>& holds) const {
        return testsupport::waitUntil([&] { return holds(log()); }, 10s);
    }

    // Waits until `opens` connections have opened and the last is pinged: its ping thread runs.
    int waitForPingedLink(std::size_t opens) const {
        int id = -1;
        waitForLog([&](const std::vector<ServiceEvent>& events) {
            const std::vector<ServiceEvent> opened = eventsOf(events, "ws-open");
            if (opened.size() < opens) {
                return false;
            }
            id = opened[opens - 1].id;
            for (const ServiceEvent& in : eventsOf(events, "ws-in", id)) {
                if (in.text == "ping") {
                    return true;
                }
            }
            return false;
        });
        return id;
    }

    void TearDown() override {
        addOn.reset();
        service.reset();
        ShellTest::TearDown();
    }

    std::unique_ptr<testsupport::ServiceProcess> service;
    std::unique_ptr<hostsim::AddonSession> addOn;
};

TEST_F(LinkShell, ViewerAndLinkPresentTheSameTokenAndASecondClickStartsNoSecondLink) {
    startService();
    startAddOn();
    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    const ViewerRecord viewer = clickViewerButton();
    const int id = waitForPingedLink(1);
    ASSERT_NE(id, -1);
    const std::vector<ServiceEvent> opened = eventsOf(log(), "ws-open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].hasToken && viewer.hasToken && opened[0].token == viewer.token)
        << "the link and the viewer present different tokens";

    const std::size_t threadsWithLink = threadCount();
    // Started while the link's socket is open: neither holds a copy of it.
    EXPECT_EQ(clickViewerButton().descriptors, "0,1,2");
    EXPECT_EQ(threadCount(), threadsWithLink) << "a second network thread was started";
    EXPECT_TRUE(terminated(viewer.pid));
    EXPECT_EQ(eventsOf(log(), "ws-open").size(), 1u);
    ASSERT_TRUE(host.clickPalette(1));
    OpenerRecord opener;
    ASSERT_TRUE(testsupport::waitUntil([&] { return openerStarted(opener); }, 10s));
    EXPECT_EQ(opener.descriptors, "0,1,2");
}

TEST_F(LinkShell, PaletteCloseSendsACloseFrameEndsThePingAndKeepsTheTickThread) {
    startService();
    startAddOn();
    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    const ViewerRecord viewer = clickViewerButton();
    const int id = waitForPingedLink(1);
    ASSERT_NE(id, -1);

    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(terminated(viewer.pid));
    std::vector<ServiceEvent> ended;
    EXPECT_TRUE(waitForLog([&](const std::vector<ServiceEvent>& events) {
        ended = eventsOf(events, "ws-end", id);
        return !ended.empty();
    }));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].status, 1000);
    EXPECT_EQ(ended[0].reason, "");
    // The network and the ping thread end; the tick thread runs on.
    EXPECT_TRUE(waitForThreadCount(baseline + 1, settleTimeout));

    // The link is started again by the next click, as the close set `first`.
    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    clickViewerButton();
    EXPECT_NE(waitForPingedLink(2), -1);
}

TEST_F(LinkShell, PaletteCloseWithoutAnOpenLinkOnlyStopsTheViewer) {
    startService();
    startAddOn();
    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(eventsOf(log(), "ws-open").empty());
    EXPECT_EQ(threadCount(), baseline + 1);
}

enum class LinkState { Open, Connecting, WaitingToReconnect };

class FreeDataInEveryLinkState : public LinkShell, public ::testing::WithParamInterface<LinkState> {};

TEST_P(FreeDataInEveryLinkState, LeavesNoThreadAndTheAddOnLoadsAgain) {
    std::unique_ptr<SilentListener> silent;
    if (GetParam() == LinkState::Connecting) {
        silent = std::make_unique<SilentListener>(servicePort());
        ASSERT_TRUE(silent->listening());
        baseline = threadCount();
        addOn = loadAddOn(host);
        ASSERT_TRUE(addOn->start());
    } else {
        startService();
        startAddOn();
    }
    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    const ViewerRecord viewer = clickViewerButton();
    if (GetParam() != LinkState::Connecting) {
        ASSERT_NE(waitForPingedLink(1), -1);
    }
    if (GetParam() == LinkState::WaitingToReconnect) {
        // The error ends the ping thread; the network thread waits 5 seconds to reconnect.
        const std::size_t withLink = threadCount();
        service->post("/control/drop");
        ASSERT_TRUE(testsupport::waitUntil([&] { return threadCount() < withLink; }, settleTimeout));
    }

    EXPECT_EQ(addOn->freeData(), NoError);
    EXPECT_TRUE(terminated(viewer.pid));
    EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout)) << "a thread of the add-on outlived FreeData";
    if (service) {
        for (const ServiceEvent& end : eventsOf(log(), "ws-end")) {
            EXPECT_NE(end.status, 1000) << "FreeData sent a close frame";
        }
    }
    addOn->stop();
    EXPECT_EQ(threadCount(), baseline);

    // Loaded again in the same host process, it works as before.
    silent.reset();
    if (!service) {
        startService();
        baseline = threadCount();
    }
    const std::size_t opensBefore = eventsOf(log(), "ws-open").size();
    addOn = loadAddOn(host);
    ASSERT_TRUE(addOn->start());
    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    clickViewerButton();
    EXPECT_NE(waitForPingedLink(opensBefore + 1), -1);
    addOn->stop();
    EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout));
}

INSTANTIATE_TEST_SUITE_P(States, FreeDataInEveryLinkState,
                         ::testing::Values(LinkState::Open, LinkState::Connecting,
                                           LinkState::WaitingToReconnect),
                         [](const ::testing::TestParamInfo<LinkState>& info) {
                             switch (info.param) {
                             case LinkState::Open:
                                 return "Open";
                             case LinkState::Connecting:
                                 return "Connecting";
                             default:
                                 return "WaitingToReconnect";
                             }
                         });

} // namespace
} // namespace shelltest
