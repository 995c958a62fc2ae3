// The link over loopback with real TLS, against the simulated web service: the upgrade request,
// trust, the handlers, reconnection, close, ping, dispatch of requests to the simulated host,
// and the senders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "Globals.h"
#include "ImportDoubles.h"
#include "InProcessHost.h"
#include "LinkLines.h"
#include "LinkLog.h"
#include "LinkThreads.h"
#include "Messages.h"
#include "ServiceLog.h"
#include "ServiceProcess.h"
#include "SilentListener.h"
#include "TickAndPing.h"
#include "Waiting.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::ServiceEvent;
using testsupport::servicePort;
using testsupport::SilentListener;

// These are exact lines the link writes; tests count them in the collected lines.
const std::string opened = "Client: Opened connection";
const std::string helloLine = "Client: Sending message: \"Hello2\"";
// Every error the link logs begins with this prefix, so errors are counted by the prefix and not
// by their full text.
const std::string errorPrefix = "Client: Error: ";
const char* const tokenField = "X-QVXclient-Token";

// Counts errors inside a snapshot handed to a waitFor predicate. That predicate already runs under
// the collector's mutex, so calling errorLines there would lock it a second time.
std::size_t errorsIn(const std::vector<std::string>& seen) {
    return static_cast<std::size_t>(std::count_if(seen.begin(), seen.end(), [](const std::string& line) {
        return line.compare(0, errorPrefix.size(), errorPrefix) == 0;
    }));
}

// Compares byte by byte without regard to case, as header field names are compared. The casts to
// unsigned char keep negative char values away from tolower.
bool sameFieldName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Each test gets a fresh in-process host with its handlers installed and its runs cleared, plus a
// fresh line collector. SetUp resets the globals with the test token. TearDown stops the link's
// threads and restores the 1000 ms tick period that some tests shorten.
class Link : public ::testing::Test {
protected:
    // A token of the client token's form, made up for the tests; like the real one it is never
    // printed: comparisons answer true or false only.
    const std::string token = "5f0c2a9e-31d7-4b8e-a6f4-0c9d2e7b1a83";

    void SetUp() override { linktest::resetLinkState(token); }
    void TearDown() override {
        stopLinkThreads();
        setTickPeriod(1000ms);
    }

    // Assigning the pointer destroys any previous service process, so a loop of cases can call
    // this once per case.
    void startService(const std::string& certificate = "server", std::vector<std::string> extra = {}) {
        testsupport::ServiceOptions options;
        options.certificate = certificate;
        options.extraArguments = std::move(extra);
        service = std::make_unique<testsupport::ServiceProcess>(options);
    }

    std::vector<ServiceEvent> log() const { return service->log(); }

    bool waitForLog(const std::function<bool(const std::vector<ServiceEvent>&)>& holds,
                    std::chrono::milliseconds timeout) const {
        // Each poll fetches the service's whole event log again.
        return testsupport::waitUntil([&] { return holds(log()); }, timeout);
    }

    // The connection that opened last, once the service has its "Hello2".
    int waitForHello(std::size_t opens) const {
        // The id stays -1 if the wait times out; callers check it with ASSERT_NE.
        int id = -1;
        waitForLog(
            [&](const std::vector<ServiceEvent>& events) {
                const auto opensSeen = testsupport::eventsOf(events, "ws-open");
                if (opensSeen.size() < opens) {
                    return false;
                }
                // opens counts from one: with opens = 2 the id of the second open event is taken.
                // The wait then ends only once that connection has sent some text.
                id = opensSeen[opens - 1].id;
                return !testsupport::eventsOf(events, "ws-in", id).empty();
            },
            10s);
        return id;
    }

    // Starts the link and waits until it is open; answers the service's id of the connection.
    int openLink() {
        // Counting earlier open lines first lets openLink be used for reopening too, since it
        // waits for one more than already seen.
        const std::size_t opensBefore = lines.count(opened);
        EXPECT_TRUE(startNetworkThread());
        EXPECT_TRUE(lines.waitForCount(opened, opensBefore + 1, 10s));
        // The number of opens the service has logged by now picks the open event whose "Hello2" to
        // wait for.
        const int id = waitForHello(testsupport::eventsOf(log(), "ws-open").size());
        // The open handler sends "Hello2" before it stores the connection and starts the ping.
        EXPECT_TRUE(
            testsupport::waitUntil([] { return globalConnection.load() != nullptr && !first.load(); }, 5s));
        return id;
    }

    // Lets the host's main thread run posted commands until n have run.
    std::vector<linktest::CommandRun> runCommands(std::size_t n) {
        testsupport::waitUntil(
            [&] {
                // Each poll gives the host's main loop a short turn on this thread, so posted
                // commands run here.
                host.host().runUntilIdle(0.05);
                return linktest::commandRuns().size() >= n;
            },
            10s);
        return linktest::commandRuns();
    }

    std::size_t errorLines() const { return lines.startingWith(errorPrefix).size(); }

    // The upgrade request carried the token field once, with the add-on's token.
    bool tokenPresentedOnce(const ServiceEvent& open) const {
        // Every case-insensitive match is counted, so a duplicated field fails even when both
        // values are right. Each value must equal the token, and so must the service's own parse
        // of it.
        std::size_t fields = 0;
        bool right = true;
        for (const auto& field : open.headers) {
            if (sameFieldName(field.first, tokenField)) {
                ++fields;
                right = right && field.second == token;
            }
        }
        return fields == 1 && right && open.hasToken && open.token == token;
    }

    linktest::InProcessHost host;
    linktest::LinkLines lines;
    std::unique_ptr<testsupport::ServiceProcess> service;
};

TEST_F(Link, OpensWithTheUpgradeRequestAndSaysHello2First) {
    startService();
    const int id = openLink();
    ASSERT_NE(id, -1);

    const std::vector<std::string> seen = lines.all();
    // "Hello2" must be the line straight after the open line, with nothing logged between them.
    const auto open = std::find(seen.begin(), seen.end(), opened);
    ASSERT_NE(open, seen.end());
    ASSERT_NE(open + 1, seen.end());
    EXPECT_EQ(*(open + 1), helloLine);

    const std::vector<ServiceEvent> events = log();
    const std::vector<ServiceEvent> opens = testsupport::eventsOf(events, "ws-open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].target, "/nodejs?clientRole=cad");
    std::vector<std::string> names;
    for (const auto& field : opens[0].headers) {
        names.push_back(field.first);
        if (field.first == "Host") {
            EXPECT_EQ(field.second, "localhost");
        } else if (field.first == "Upgrade") {
            EXPECT_EQ(field.second, "websocket");
        } else if (field.first == "Connection") {
            EXPECT_EQ(field.second, "Upgrade");
        } else if (field.first == "Sec-WebSocket-Version") {
            EXPECT_EQ(field.second, "13");
        } else if (field.first == "Sec-WebSocket-Key") {
            // Base64 of 16 bytes.
            EXPECT_EQ(field.second.size(), 24u);
            // 16 bytes make 24 Base64 characters; 16 mod 3 = 1 leaves two "=" pad characters at
            // the end.
            EXPECT_EQ(field.second.substr(22), "==");
        }
    }
    // The field names are compared as a sequence, so their order matters as well, with the token
    // field last.
    EXPECT_EQ(names, (std::vector<std::string>{"Host", "Upgrade", "Connection", "Sec-WebSocket-Key",
                                               "Sec-WebSocket-Version", tokenField}));
    EXPECT_TRUE(tokenPresentedOnce(opens[0]));
    EXPECT_EQ(testsupport::eventsOf(events, "ws-in", id).front().text, "Hello2");

    // After a good open, first is cleared, the ping flag is set and the connection is stored.
    EXPECT_FALSE(first.load());
    EXPECT_TRUE(runPingThread.load());
    EXPECT_NE(globalConnection.load(), nullptr);
}

TEST_F(Link, HandshakeThatDoesNotVerifyIsOnlyLogged) {
    // Each case is a server whose handshake the link rejects: a certificate from another
    // authority, another host name, an expired certificate, or a TLS version the link does not
    // accept.
    const struct {
        const char* what;
        const char* certificate;
        std::vector<std::string> extra;
    } cases[] = {
        {"another authority", "other-ca-server", {}},
        {"another host name", "wrong-host", {}},
        {"expired", "expired", {}},
        {"TLS 1.3 only", "server", {"--tls", "1.3"}},
        {"TLS 1.1 only", "server", {"--tls", "1.1"}},
    };
    for (const auto& c : cases) {
        startService(c.certificate, c.extra);
        const std::size_t errorsBefore = errorLines();
        EXPECT_TRUE(startNetworkThread()) << c.what;
        // The wait is for exactly one new error, so a case that logs two errors waits until the
        // timeout and fails.
        EXPECT_TRUE(lines.waitFor(
            [&](const std::vector<std::string>& seen) { return errorsIn(seen) == errorsBefore + 1; }, 10s))
            << c.what;
        // The attempt's thread ends by itself; stopping waits for it.
        stopLinkThreads();
        // A rejected handshake leaves the link as it was before the start: no open line, first
        // still true, no ping, and no websocket open at the service.
        EXPECT_EQ(errorLines(), errorsBefore + 1) << c.what;
        EXPECT_EQ(lines.count(opened), 0u) << c.what;
        EXPECT_TRUE(first.load()) << c.what;
        EXPECT_FALSE(runPingThread.load()) << c.what;
        EXPECT_TRUE(testsupport::eventsOf(log(), "ws-open").empty()) << c.what;
        // Ending this service and resetting the globals lets the next case start from the
        // after-load state.
        service.reset();
        linktest::resetLinkState(token);
    }
}

TEST_F(Link, ErrorOnAnOpenLinkReconnectsOnceAfterFiveSecondsWithTheSameToken) {
    startService();
    openLink();
    // The service cuts the connection, and the link reports that as one error.
    service->post("/control/drop");
    ASSERT_TRUE(lines.waitFor([](const std::vector<std::string>& seen) { return errorsIn(seen) == 1; }, 10s));
    // The pause is timed from when the error line is seen; 4.5 s to 8 s brackets the five-second
    // delay plus polling and handshake time.
    const Clock::time_point error = Clock::now();
    // The handler logs the error first and then ends the ping thread and arms the new attempt.
    EXPECT_TRUE(testsupport::waitUntil([] { return !runPingThread.load() && first.load(); }, 2s));

    ASSERT_TRUE(lines.waitForCount(opened, 2, 10s));
    const auto pause = Clock::now() - error;
    EXPECT_GE(pause, 4500ms);
    EXPECT_LT(pause, 8s);

    const int second = waitForHello(2);
    const std::vector<ServiceEvent> events = log();
    const std::vector<ServiceEvent> opens = testsupport::eventsOf(events, "ws-open");
    ASSERT_EQ(opens.size(), 2u);
    // Both upgrade requests present the same single token.
    EXPECT_TRUE(tokenPresentedOnce(opens[0]));
    EXPECT_TRUE(tokenPresentedOnce(opens[1]));
    EXPECT_EQ(testsupport::eventsOf(events, "ws-in", second).front().text, "Hello2");
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(testsupport::waitUntil([] { return !first.load() && runPingThread.load(); }, 5s));
    // One ping thread for each open; the first one ended with the error.
    EXPECT_TRUE(lines.waitForCount("Start", 2, 2s));
    // "DONE" is what a ending ping thread writes; exactly one shows that only the first
    // connection's ping thread has stopped.
    EXPECT_EQ(lines.count("DONE"), 1u);
}

TEST_F(Link, FailedReattemptGivesNoFurtherOneUntilTheNextStart) {
    startService();
    openLink();
    service.reset(); // the service goes away: the open link fails, and so does the new attempt
    // The two errors are the open link's failure and then the failure of the one reattempt. The
    // following 7 s, longer than the retry delay, must bring no third.
    ASSERT_TRUE(lines.waitFor([](const std::vector<std::string>& seen) { return errorsIn(seen) == 2; }, 12s));
    EXPECT_FALSE(lines.waitFor([](const std::vector<std::string>& seen) { return errorsIn(seen) > 2; }, 7s));
    EXPECT_TRUE(first.load());
    EXPECT_FALSE(runPingThread.load());

    // The next start of the viewer connects again.
    startService();
    openLink();
    // Two open lines in all: the first start's and the restarted one's.
    EXPECT_EQ(lines.count(opened), 2u);
}

TEST_F(Link, CloseFrameFromTheServiceIsLoggedAndDoesNotReconnect) {
    const struct {
        const char* query;
        const char* line;
    } cases[] = {
        {"?status=1000", "Client: Closed connection with status code 1000"},
        {"", "Client: Closed connection with status code 0"},
        {"?status=4001", "Client: Closed connection with status code 4001"},
    };
    startService();
    for (const auto& c : cases) {
        openLink();
        service->post(std::string("/control/close") + c.query);
        EXPECT_TRUE(lines.waitForCount(c.line, 1, 10s)) << c.query;
        // After a close frame, first stays false and the ping flag stays set, so the close handler
        // arms no new attempt.
        EXPECT_FALSE(first.load());
        EXPECT_TRUE(runPingThread.load());
        // The palette's close: the way back to a new start.
        stopClient();
        // Both flags go back to their after-load values, so the next iteration's checks start from
        // the same state.
        first.store(true);
        runPingThread.store(false);
    }
    EXPECT_EQ(errorLines(), 0u);
    // No reconnection: the service saw one connection for each start.
    EXPECT_FALSE(waitForLog(
        [](const std::vector<ServiceEvent>& events) {
            return testsupport::eventsOf(events, "ws-open").size() > 3;
        },
        6s));
}

TEST_F(Link, ReceivedTextsAreLoggedAndAllButPongDispatched) {
    startService();
    openLink();
    // Non-ASCII UTF-8, tabs and newlines check that the import text reaches the command byte for
    // byte.
    const std::string buildup = "*cDWB* Au\xC3\x9F"
                                "enwand\n/*start\nWand 1\nZiegel\tStructure\t0.24\tMauerwerk\n";
    // The open's ping brings one "pong" from the service; this is the second.
    ASSERT_TRUE(lines.waitForCount("Client: Message received: \"pong\"", 1, 5s));
    service->post("/control/send", "pong");
    // The whole text, zero byte included, is logged. Only the part before the zero is read as the
    // request, which makes this a count.
    service->post("/control/send", std::string(R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"})") + '\0' + "rest");
    service->post("/control/import", buildup);
    service->post("/control/count");
    ASSERT_TRUE(lines.waitForCount("ACAPI Command Test0", 1, 10s));
    // Five received lines are waited for: two pongs, the request with the zero byte, the import
    // and the count.
    ASSERT_TRUE(lines.waitFor(
        [](const std::vector<std::string>& seen) {
            return std::count_if(seen.begin(), seen.end(), [](const std::string& line) {
                       return line.find("Client: Message received: ") == 0;
                   }) >= 5;
        },
        10s));
    // "pong" is logged but never dispatched: only three commands run for the five texts.
    EXPECT_EQ(lines.count("Client: Message received: \"pong\""), 2u);
    EXPECT_EQ(lines.count(std::string("Client: Message received: \"") +
                          R"({"type":"QVX__REQUEST_KU_OBJECT_INFO"})" + '\0' + "rest\""),
              1u);

    const std::vector<linktest::CommandRun> runs = runCommands(3);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].work, "count"); // the text up to its zero byte
    EXPECT_EQ(runs[1].work, "import");
    EXPECT_EQ(runs[1].text, buildup);
    EXPECT_EQ(runs[2].work, "count");
    for (const auto& run : runs) {
        // Every command runs on the host's main thread, not on the network thread that received
        // its text.
        EXPECT_TRUE(run.onHostMainThread);
    }
    EXPECT_EQ(host.count(hostsim::ReportKind::Debug, "Command successfully finished in event loop!"), 3u);
}

TEST_F(Link, TwoImportsPostedWhileTheMainThreadIsBusyImportTheirOwnTexts) {
    startService();
    openLink();
    service->post("/control/import", "first buildup");
    service->post("/control/import", "second buildup");
    // Both requests are dispatched before the main thread runs anything.
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.host().eventLoop().pending() == 2; }, 10s));
    const std::vector<linktest::CommandRun> runs = runCommands(2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "first buildup");
    EXPECT_EQ(runs[1].text, "second buildup");
}

TEST_F(Link, DeeplyNestedMessageIsIgnoredWithoutHarm) {
    startService();
    openLink();
    // 100,000 levels of nesting, balanced and then unbalanced. Neither may post a command, log an
    // error or stop the ping.
    service->post("/control/send", std::string(100000, '[') + std::string(100000, ']'));
    service->post("/control/send", std::string(100000, '['));
    service->post("/control/count");
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.host().eventLoop().pending() == 1; }, 10s));
    EXPECT_TRUE(host.host().runUntilIdle(10.0));
    // Only the count that follows them runs.
    EXPECT_EQ(linktest::commandRuns().size(), 1u);
    EXPECT_EQ(errorLines(), 0u);
    EXPECT_TRUE(runPingThread.load());
}

TEST_F(Link, AnErrorThrownInAHandlerEndsOnlyItsThreadAndIsReported) {
    startService();
    openLink();
    // The received text's line is written inside the message handler, on the network thread.
    setLinkOutObserver([](const std::string& line) {
        if (line == "Client: Message received: \"throw\"") {
            // Throwing inside the message handler on the network thread. The test expects one
            // debug report at the host carrying the message.
            throw std::runtime_error("handler failed");
        }
    });
    service->post("/control/send", "throw");
    EXPECT_TRUE(testsupport::waitUntil(
        [&] {
            return host.count(hostsim::ReportKind::Debug,
                              "Client: thread ended by an error: handler failed") == 1;
        },
        10s));
    // The throwing observer is removed before stopping. The collector's own observer was replaced
    // by it and is not put back, so lines collects nothing after this.
    setLinkOutObserver(nullptr);
    // FreeData still finds every thread of the link ended or able to end.
    stopLinkThreads();
    // After stopping, first is true again.
    EXPECT_TRUE(first.load());
}

TEST_F(Link, SendersWriteTheirTextsOnTheOpenConnectionAndNothingBefore) {
    // No connection yet: dropped without harm.
    sendRemoveModal();
    sendAddModal("never", importSucceeded);
    sendErrorAddModal("never");
    sendElementCount(-1);

    startService();
    const int id = openLink();
    sendElementCount(2);
    sendErrorAddModal("Empty");
    sendRemoveModal();
    sendAddModal("Wall 1", importSucceeded);
    // A quote, a backslash, a tab and the 0x1F control byte exercise escaping; the UTF-8 bytes
    // must pass unchanged.
    sendAddModal("Say \"\\\t\x1F Au\xC3\x9F"
                 "en",
                 alreadyImported);

    const std::string errorModal =
        std::string(R"({"type":"ADD_MODAL","modalId":"archiCadError","titleId":"error",)") +
        R"("messageId":"archiCadMessage","closable":true,"messageValues":{"message":"Empty"}})";
    const std::string resultModal =
        std::string(R"({"type":"ADD_MODAL","modalId":"successImportArchiCAD","titleId":"success",)") +
        R"("messageId":"successImportArchiCAD","closeable":true,"messageValues":{"objectname":"Wall 1"}})";
    const std::string escapedModal =
        std::string(
            R"({"type":"ADD_MODAL","modalId":"successExist","titleId":"notice","messageId":"successExist",)") +
        R"("closeable":true,"messageValues":{"objectname":"Say \"\\\t\u001F Au)" + "\xC3\x9F" + "en\"}}";
    const std::vector<std::string> expected = {
        "Hello2",    R"({"type":"CAD_CLIENT_RECEIVE_KU_OBJECT_INFO","objectCount":2})",
        errorModal,  R"({"type":"REMOVE_MODAL","modalId":"waitForArchiCAD"})",
        resultModal, escapedModal,
    };
    ASSERT_TRUE(waitForLog(
        [&](const std::vector<ServiceEvent>& events) {
            return testsupport::textsFromAddOn(events, id).size() >= expected.size();
        },
        10s));
    EXPECT_EQ(testsupport::textsFromAddOn(log(), id), expected);
}

TEST_F(Link, PingAtOpenThenEveryCycleUntilCleared) {
    // With a 20 ms tick, the 48-tick ping cycle is 48 x 20 = 960 ms, so several pings arrive
    // within the wait.
    setTickPeriod(20ms);
    startTickThread();
    startService();
    const int id = openLink();
    // "Hello2", then the open's ping, then one a cycle of 48 ticks.
    ASSERT_TRUE(waitForLog(
        [&](const std::vector<ServiceEvent>& events) {
            // At least four texts: "Hello2", the open's ping and at least two cycle pings.
            return testsupport::eventsOf(events, "ws-in", id).size() >= 4;
        },
        10s));
    const std::vector<ServiceEvent> in = testsupport::eventsOf(log(), "ws-in", id);
    EXPECT_EQ(in[0].text, "Hello2");
    for (std::size_t i = 1; i < in.size(); ++i) {
        EXPECT_EQ(in[i].text, "ping");
    }
    // The service answers each with "pong", which goes no further.
    EXPECT_TRUE(lines.waitForCount("Client: Message received: \"pong\"", 3, 5s));

    // Clearing the flag ends the ping thread, which writes "DONE". No ping may follow within 2 s,
    // which is more than two 960 ms cycles.
    runPingThread.store(false);
    ASSERT_TRUE(lines.waitForCount("DONE", 1, 2s));
    const std::size_t pings = testsupport::eventsOf(log(), "ws-in", id).size();
    EXPECT_FALSE(waitForLog(
        [&](const std::vector<ServiceEvent>& events) {
            return testsupport::eventsOf(events, "ws-in", id).size() > pings;
        },
        2s));
}

TEST_F(Link, OneNetworkThreadAtATime) {
    // A listener that accepts but never answers keeps the attempt waiting in its handshake.
    SilentListener silent(servicePort());
    ASSERT_TRUE(silent.listening());
    EXPECT_TRUE(startNetworkThread());
    // Connecting (the attempt waits in its TLS handshake): no second thread.
    EXPECT_FALSE(startNetworkThread());
    stopClient();
    // The palette's close frees the link: the next start waits for the stopped loop, then runs.
    EXPECT_TRUE(startNetworkThread());
    // The new thread now holds the link, so a second start is refused again.
    EXPECT_FALSE(startNetworkThread());
}

TEST_F(Link, StoppingEndsTheLinkInEveryState) {
    {
        // Connecting, without any time-out.
        SilentListener silent(servicePort());
        ASSERT_TRUE(silent.listening());
        ASSERT_TRUE(startNetworkThread());
        const Clock::time_point before = Clock::now();
        stopLinkThreads();
        // Stopping must not wait out a handshake that never finishes: it returns in under 2 s.
        EXPECT_LT(Clock::now() - before, 2s);
    }
    linktest::resetLinkState(token);
    startService();
    openLink();
    {
        // Open.
        const Clock::time_point before = Clock::now();
        stopLinkThreads();
        EXPECT_LT(Clock::now() - before, 2s);
        // Stopping an open link ends its ping thread once, shown by one "DONE".
        EXPECT_EQ(lines.count("DONE"), 1u);
    }
    linktest::resetLinkState(token);
    openLink();
    service->post("/control/drop");
    ASSERT_TRUE(lines.waitFor([](const std::vector<std::string>& seen) { return errorsIn(seen) == 1; }, 10s));
    {
        // Waiting to reconnect: it starts nothing afterwards.
        const Clock::time_point before = Clock::now();
        stopLinkThreads();
        EXPECT_LT(Clock::now() - before, 2s);
        // Stopping during the reconnect wait cancels it. The two openLink calls gave two opens,
        // and over 6 s no third appears.
        EXPECT_FALSE(waitForLog(
            [](const std::vector<ServiceEvent>& events) {
                return testsupport::eventsOf(events, "ws-open").size() > 2;
            },
            6s));
    }
}

} // namespace
