/*
 * Drives the client against scripted TLS servers, each playing one side of the websocket exchange,
 * and checks both what the server reads off the wire and the events the client run records, such
 * as "open", "close:<status>:<reason>", "message:<text>" and "error:<category>:<value>". Most
 * scripts start from opened(), which does the TLS handshake and accepts the upgrade before the
 * test's own steps. Server scripts write their findings into the test's locals, and the tests read
 * them only after checking server.outcome().
 */
#include "ClientRun.h"
#include "ScriptedServer.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using testsupport::testca;
using wstest::ClientFrame;
using wstest::ClientRun;
using wstest::ScriptedServer;
using wstest::ServerSide;

// Two bytes, high byte first, as a close payload begins: 1000 gives 0x03 then 0xE8, and 1002 gives
// 0x03 then 0xEA.
std::string status_bytes(int status) {
    return std::string{static_cast<char>(status >> 8), static_cast<char>(status & 0xFF)};
}

// rfind from position 0 can only match at the start, so this is a prefix test over every event.
bool has_event_starting(const std::vector<std::string>& events, const std::string& prefix) {
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

// Opens the websocket, then runs the rest of the script.
ScriptedServer::Script opened(const std::function<void(ServerSide&)>& rest) {
    // rest is captured by value, so the script still holds it after the caller's temporary
    // function is gone.
    return [rest](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        rest(side);
    };
}

// 0x89 is a final ping frame; the reply must be a final pong, 0x8A, masked as every client frame
// is, with the payload unchanged, and the client also reports a "ping" event.
TEST(Connection, AnswersAPingWithAPongOfTheSamePayload) {
    ClientFrame answer;
    ScriptedServer server(opened([&](ServerSide& side) {
        side.send_frame(0x89, "are you there");
        answer = side.read_frame();
    }));
    ClientRun run(server.port());
    run.start();
    ASSERT_EQ(server.outcome(), "");
    EXPECT_EQ(answer.first_byte, 0x8A);
    EXPECT_TRUE(answer.masked);
    EXPECT_EQ(answer.payload, "are you there");
    EXPECT_TRUE(run.wait_for("ping"));
}

TEST(Connection, EchoesACloseFrameAndThenReportsIt) {
    struct Case {
        const char* name;
        std::string payload;
        std::string echo;
        std::string event;
    };
    // Each payload goes out as a close frame; the client must echo it back, hang up, and report
    // the status and reason it read.
    const Case cases[] = {
        {"status and reason", status_bytes(1000) + "bye", status_bytes(1000) + "bye", "close:1000:bye"},
        {"status only", status_bytes(4000), status_bytes(4000), "close:4000:"},
        // 0 is no status a close frame may carry: the answer is an empty close frame too.
        {"no status", "", "", "close:0:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClientFrame echo;
        bool hung_up = false;
        ScriptedServer server(opened([&](ServerSide& side) {
            side.send_frame(0x88, c.payload);
            echo = side.read_frame();
            hung_up = side.client_hangs_up();
        }));
        ClientRun run(server.port());
        run.start();
        ASSERT_EQ(server.outcome(), "");
        EXPECT_EQ(echo.first_byte, 0x88);
        EXPECT_TRUE(echo.masked);
        EXPECT_EQ(echo.payload, c.echo);
        EXPECT_TRUE(hung_up);
        EXPECT_TRUE(run.ended_within(5s));
        EXPECT_EQ(run.events(), (std::vector<std::string>{"open", c.event}));
    }
}

TEST(Connection, RefusesAMaskedFrameFromTheServerWithClose1002) {
    ClientFrame answer;
    ScriptedServer server(opened([&](ServerSide& side) {
        // The third argument has the server mask its frame, which the client answers with status
        // 1002 and the reason checked below.
        side.send_frame(0x81, "masked text", true);
        answer = side.read_frame();
    }));
    ClientRun run(server.port());
    run.start();
    ASSERT_EQ(server.outcome(), "");
    EXPECT_EQ(answer.first_byte, 0x88);
    EXPECT_EQ(answer.payload, status_bytes(1002) + "message from server masked");
    EXPECT_TRUE(run.ended_within(5s));
    EXPECT_EQ(run.events(), (std::vector<std::string>{"open", "close:1002:message from server masked"}));
}

// A text message in three fragments (0x01 opening, 0x00 continuing, 0x80 ending) with a ping
// between them, then a separate empty text; the pong is read only after all of them are sent, and
// the count below checks that the empty text arrives once, as a message of its own.
TEST(Connection, DeliversAFragmentedMessageWholeWithAPingBetweenItsFragments) {
    ClientFrame pong;
    ScriptedServer server(opened([&](ServerSide& side) {
        side.send_frame(0x01, "Hel");
        side.send_frame(0x89, "");
        side.send_frame(0x00, "lo, ");
        side.send_frame(0x80, "world");
        side.send_frame(0x81, "");
        pong = side.read_frame();
        side.client_hangs_up();
    }));
    ClientRun run(server.port());
    run.start();
    ASSERT_TRUE(run.wait_for_exactly("message:Hello, world"));
    ASSERT_TRUE(run.wait_for_exactly("message:")); // the empty text after it
    const auto events = run.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "message:"), 1);
    run.client.stop();
    ASSERT_EQ(server.outcome(), "");
    EXPECT_EQ(pong.first_byte, 0x8A);
}

// Each fragment alone is under the limit of 10, but together they are 5 + 6 = 11, so the limit
// applies to the whole message, not to each frame.
TEST(Connection, RefusesAMessageOverTheLargestSizeWithClose1009) {
    ClientFrame answer;
    ScriptedServer server(opened([&](ServerSide& side) {
        side.send_frame(0x01, "12345");
        side.send_frame(0x80, "678901");
        answer = side.read_frame();
    }));
    ClientRun run(server.port());
    run.client.config.max_message_size = 10;
    run.start();
    ASSERT_EQ(server.outcome(), "");
    EXPECT_EQ(answer.payload, status_bytes(1009) + "message too big");
    EXPECT_TRUE(run.ended_within(5s));
    EXPECT_EQ(run.events(), (std::vector<std::string>{"open", "close:1009:message too big"}));
}

// The second event's text is left open; only its "error:" prefix is waited for.
TEST(Connection, ALostConnectionAfterTheOpenGoesToOnError) {
    ScriptedServer server(opened([](ServerSide&) {})); // the server's socket closes with no close frame
    ClientRun run(server.port());
    run.start();
    EXPECT_TRUE(run.wait_for("error:"));
    EXPECT_TRUE(run.ended_within(5s));
    const auto events = run.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "open");
}

TEST(Connection, ARefusedConnectGoesToOnError) {
    // A port that was free a moment ago and has nobody listening on it.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const auto port = probe.local_endpoint().port();
    probe.close();
    ClientRun run(port);
    run.start();
    ASSERT_TRUE(run.ended_within(5s));
    // The event carries the error's category name and numeric value, so the expected string is
    // built the same way from connection_refused.
    const auto refused = make_error_code(boost::asio::error::connection_refused);
    EXPECT_EQ(run.events(), std::vector<std::string>{std::string("error:") + refused.category().name() + ":" +
                                                     std::to_string(refused.value())});
}

TEST(Connection, AServerCertificateThatDoesNotVerifyGoesToOnError) {
    // Each stem names the certificate and key the server presents; every one must fail the
    // client's verification, leaving a single error event in the TLS category.
    for (const char* stem : {"other-ca-server", "wrong-host", "expired"}) {
        SCOPED_TRACE(stem);
        ScriptedServer server([](ServerSide& side) { side.tls_handshake(); },
                              testca(std::string(stem) + ".pem"), testca(std::string(stem) + ".key"));
        ClientRun run(server.port());
        run.start();
        ASSERT_TRUE(run.ended_within(5s));
        const auto events = run.events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].rfind(std::string("error:") + boost::asio::error::get_ssl_category().name(), 0),
                  0u)
            << events[0];
    }
}

TEST(Connection, TheRequestTimeOutEndsAConnectionThatNeverOpens) {
    // With no TLS from the server the client's handshake never completes, so only the 1 second
    // request time-out can end the run.
    ScriptedServer server([](ServerSide& side) { side.wait_raw_hang_up(); }); // no TLS from this server
    ClientRun run(server.port());
    run.client.config.timeout_request = 1;
    run.start();
    ASSERT_TRUE(run.ended_within(5s));
    EXPECT_EQ(server.outcome(), "");
    const auto timed_out = make_error_code(boost::asio::error::timed_out);
    EXPECT_EQ(run.events(), std::vector<std::string>{std::string("error:") + timed_out.category().name() +
                                                     ":" + std::to_string(timed_out.value())});
}

TEST(Connection, ASendOnAnEndedConnectionReportsNotConnected) {
    ScriptedServer server(opened([](ServerSide& side) {
        side.send_frame(0x88, status_bytes(1000));
        side.read_frame();
    }));
    ClientRun run(server.port());
    run.start();
    ASSERT_TRUE(run.ended_within(5s));
    auto connection = run.connection();
    ASSERT_TRUE(connection);
    SimpleWeb::error_code result;
    // result is checked right after send returns, so the callback must already have run with
    // not_connected, and the failed send must not also appear as an error event.
    connection->send(std::make_shared<SimpleWeb::OutMessage>(),
                     [&](const SimpleWeb::error_code& ec) { result = ec; });
    EXPECT_EQ(result, boost::asio::error::not_connected);
    EXPECT_FALSE(has_event_starting(run.events(), "error:"));
}

void send_text(const std::shared_ptr<SimpleWeb::WssConnection>& connection, const std::string& text,
               const SimpleWeb::WssConnection::SendCallback& callback = nullptr) {
    auto stream = std::make_shared<SimpleWeb::OutMessage>();
    *stream << text;
    connection->send(stream, callback);
}

// Reads the client's frames up to its close frame; answers the opcodes of the frames before it.
std::vector<unsigned char> opcodes_before_close(ServerSide& side) {
    std::vector<unsigned char> opcodes;
    // Stops at the first close frame, opcode 8, which is itself left out of the result.
    for (ClientFrame frame = side.read_frame(); frame.opcode() != 0x8; frame = side.read_frame()) {
        opcodes.push_back(frame.opcode());
    }
    return opcodes;
}

TEST(Connection, NothingFollowsTheCloseFrameThatAnswersTheServers) {
    // The close frame comes in the same write as the 101 reply, while the open callback sends.
    std::vector<unsigned char> before;
    bool hung_up = false;
    ScriptedServer server([&](ServerSide& side) {
        side.tls_handshake();
        side.write(wstest::accept_reply(side.read_request()) +
                   wstest::server_frame(0x88, status_bytes(1000)));
        // Empty means the text on_open sent never reached the wire ahead of the client's close
        // frame; its callback gets shut_down instead.
        before = opcodes_before_close(side);
        hung_up = side.client_hangs_up();
    });
    ClientRun run(server.port());
    SimpleWeb::error_code dropped;
    run.client.on_open = [&](const std::shared_ptr<SimpleWeb::WssConnection>& connection) {
        send_text(connection, "Hello2", [&](const SimpleWeb::error_code& ec) { dropped = ec; });
    };
    run.start();
    ASSERT_EQ(server.outcome(), "");
    EXPECT_TRUE(run.ended_within(5s));
    EXPECT_TRUE(before.empty());
    EXPECT_TRUE(hung_up);
    EXPECT_EQ(dropped, boost::asio::error::shut_down);
}

TEST(Connection, NothingFollowsTheCloseFrameWhenTheServerClosesDuringASendStream) {
    std::vector<unsigned char> before;
    bool hung_up = false;
    ScriptedServer server(opened([&](ServerSide& side) {
        side.read_frame();
        side.send_frame(0x88, status_bytes(1000));
        before = opcodes_before_close(side);
        hung_up = side.client_hangs_up();
    }));
    ClientRun run(server.port());
    run.start();
    ASSERT_TRUE(run.wait_for("open"));
    const auto connection = run.connection();
    std::atomic<bool> refused{false};
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Sends until some callback reports an error or the 20 s deadline passes; refused is atomic
    // because the callbacks need not run on this loop's thread.
    for (int sent = 0; !refused && std::chrono::steady_clock::now() < deadline; ++sent) {
        send_text(connection, "text " + std::to_string(sent), [&](const SimpleWeb::error_code& ec) {
            if (ec) {
                refused = true;
            }
        });
    }
    ASSERT_EQ(server.outcome(), "");
    EXPECT_TRUE(refused);
    EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](unsigned char op) { return op == 0x1; }));
    EXPECT_TRUE(hung_up);
    EXPECT_TRUE(run.ended_within(5s));
}

TEST(Connection, PingsFromAServerThatReadsNothingLeaveOnePongWaitingAtMost) {
    // 20000 pings of 125 bytes each, the most a control frame may carry, are written in one go to
    // a server that then reads nothing.
    constexpr int pings = 20000;
    std::promise<void> counted;
    const std::shared_future<void> checked = counted.get_future().share();
    ScriptedServer server(opened([checked](ServerSide& side) {
        std::string flood;
        for (int i = 0; i < pings; ++i) {
            flood += wstest::server_frame(0x89, std::string(125, static_cast<char>('a' + i % 26)));
        }
        side.write(flood);
        // Keeps the socket open and unread until counted is set or 60 s pass.
        checked.wait_for(60s);
    }));
    ClientRun run(server.port());
    std::mutex mutex;
    std::condition_variable changed;
    int seen = 0;
    // Counted under the mutex and signalled at the last ping, so the wait below sees the final
    // count.
    run.client.on_ping = [&](const std::shared_ptr<SimpleWeb::WssConnection>&) {
        std::lock_guard<std::mutex> lock(mutex);
        if (++seen == pings) {
            changed.notify_all();
        }
    };
    run.start();
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, 60s, [&] { return seen == pings; })) << seen << " pings seen";
    }
    // The pong being written and the one that answers the latest ping.
    if (const auto connection = run.connection()) {
        EXPECT_LE(connection->queued_frames(), 2u);
    }
    // Releases the server's script before stop, so it does not sit out its 60 s wait.
    counted.set_value();
    run.client.stop();
    EXPECT_EQ(server.outcome(), "");
}

} // namespace
