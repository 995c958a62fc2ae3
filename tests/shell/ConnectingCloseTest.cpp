// The palette closed while the link is still connecting: the close ends the viewer and leaves the
// attempt alone, and the next viewer start finds it under way and starts no second network thread.
// The attempt is held in its TLS handshake by a listener on the service port that never answers.
#include <set>
#include <string>

#include "ServiceProcess.h"
#include "ShellFixture.h"
#include "SilentListener.h"
#include "TcpTable.h"
#include "Waiting.h"

namespace shelltest {
namespace {

using namespace std::chrono_literals;

// Local ports of this network's established TCP connections to `port` on the loopback address:
// the client ends of the link's attempts (the listener never accepts its ends).
std::set<unsigned> connectionsTo(int port) {
    std::set<unsigned> localPorts;
    for (const testsupport::TcpSocket& socket : testsupport::tcpSockets()) {
        if (socket.established && socket.remoteAddress == testsupport::loopbackAddress &&
            socket.remotePort == static_cast<unsigned>(port)) {
            localPorts.insert(socket.localPort);
        }
    }
    return localPorts;
}

class ConnectingClose : public ShellTest {
protected:
    void TearDown() override {
        addOn.reset();
        ShellTest::TearDown();
    }

    std::unique_ptr<hostsim::AddonSession> addOn;
};

TEST_F(ConnectingClose, TheAttemptGoesOnAndTheNextStartAddsNoNetworkThread) {
    const testsupport::SilentListener silent(testsupport::servicePort());
    ASSERT_TRUE(silent.listening());
    const std::set<unsigned> before = connectionsTo(testsupport::servicePort());
    addOn = loadAddOn(host);
    ASSERT_TRUE(addOn->start());
    const std::size_t withTickThread = baseline + 1;
    ASSERT_EQ(threadCount(), withTickThread);

    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    const ViewerRecord first = clickViewerButton();
    std::set<unsigned> attempt;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            attempt = connectionsTo(testsupport::servicePort());
            return attempt.size() == before.size() + 1;
        },
        settleTimeout))
        << "no connection attempt under way";
    // The network thread and what its name resolution left running.
    const std::size_t withAttempt = threadCount();
    EXPECT_GT(withAttempt, withTickThread);

    ASSERT_TRUE(host.closePalette());
    EXPECT_TRUE(terminated(first.pid));
    ASSERT_EQ(host.chooseMenu(addOnMenu, 1), NoError);
    const ViewerRecord second = clickViewerButton();
    EXPECT_FALSE(terminated(second.pid));

    // Nothing comes to wait for when all is well: watch a while for a second thread, a second
    // connection, or the first one ended.
    EXPECT_FALSE(testsupport::waitUntil(
        [&] { return threadCount() != withAttempt || connectionsTo(testsupport::servicePort()) != attempt; },
        1s))
        << "the close stopped the attempt, or the new start began a second one";

    EXPECT_EQ(addOn->freeData(), NoError);
    EXPECT_TRUE(waitForThreadCount(baseline, settleTimeout)) << "the attempt outlived FreeData";
}

} // namespace
} // namespace shelltest
