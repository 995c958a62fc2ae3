// stop() after send_close: what was queued before the close frame still reaches a server that is
// slow to read, the close frame last, and the connection ends without a reset and without a
// callback; a server that takes nothing does not keep the connection, and a second stop() does not
// wait at all.
#include "ClientRun.h"
#include "ScriptedServer.h"
#include "Waiting.h"

#include <boost/asio/error.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using wstest::ClientFrame;
using wstest::ClientRun;
using wstest::ScriptedServer;
using wstest::ServerSide;

// More than the loopback connection's buffers hold: its write waits until the server reads.
constexpr std::size_t blockingSize = std::size_t{8} * 1024 * 1024;
constexpr int answers = 300;
const std::string normalClosure("\x03\xe8", 2);

// Lets a server script that waits for the test go however the test ends.
class Release {
public:
    explicit Release(std::atomic<bool>& flag) : flag_(flag) {}
    ~Release() { flag_ = true; }
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

private:
    std::atomic<bool>& flag_;
};

// A server that opens the connection and then reads nothing until the test releases it.
std::unique_ptr<ScriptedServer> server_taking_nothing(std::atomic<bool>& released) {
    return std::make_unique<ScriptedServer>([&released](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        testsupport::waitUntil([&] { return released.load(); }, 30s);
    });
}

void send_text(SimpleWeb::WssConnection& connection, const std::string& text) {
    auto stream = std::make_shared<SimpleWeb::OutMessage>();
    *stream << text;
    connection.send(stream);
}

// A frame the server does not take yet, the answers behind it and the close frame behind them,
// all queued before stop().
void queue_answers_and_close(SimpleWeb::WssConnection& connection) {
    send_text(connection, std::string(blockingSize, 'b'));
    for (int i = 0; i < answers; ++i) {
        send_text(connection, "answer " + std::to_string(i));
    }
    connection.send_close(1000);
}

bool queued_behind_a_blocked_write(const SimpleWeb::WssConnection& connection) {
    return testsupport::waitUntil(
        [&] { return connection.queued_frames() == static_cast<std::size_t>(answers) + 2; }, 10s);
}

TEST(CloseHandshake, StopAfterSendCloseDeliversEveryQueuedFrameThenTheCloseFrameAndCallsNothing) {
    std::atomic<bool> stopped{false};
    std::vector<ClientFrame> frames;
    boost::system::error_code end;
    ScriptedServer server([&](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        testsupport::waitUntil([&] { return stopped.load(); }, 10s);
        // A server that is slow to read: by now a client that gives up its queue at stop() has.
        std::this_thread::sleep_for(200ms);
        do {
            frames.push_back(side.read_frame());
        } while (frames.back().opcode() != 0x8);
        // Neither the message nor the ping that come after the client's close frame is answered.
        side.send_frame(0x81, "too late");
        side.send_frame(0x89, "too late");
        side.send_frame(0x88, normalClosure);
        end = side.read_end();
    });
    ClientRun run(server.port());
    // What arrives is the point here, not the time it may take: a slow run must not meet the limit.
    run.client.config.timeout_close = 60;
    run.start();
    ASSERT_TRUE(run.wait_for("open"));
    const auto connection = run.connection();
    queue_answers_and_close(*connection);
    ASSERT_TRUE(queued_behind_a_blocked_write(*connection)) << connection->queued_frames();
    run.client.stop();
    stopped = true;

    ASSERT_EQ(server.outcome(), "");
    EXPECT_TRUE(run.ended_within(5s));
    EXPECT_EQ(run.events(), std::vector<std::string>{"open"});
    EXPECT_EQ(end, boost::asio::error::eof) << end.message();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(answers) + 2);
    EXPECT_EQ(frames.front().payload.size(), blockingSize);
    for (int i = 0; i < answers; ++i) {
        ASSERT_EQ(frames[i + 1].payload, "answer " + std::to_string(i));
    }
    EXPECT_EQ(frames.back().first_byte, 0x88);
    EXPECT_EQ(frames.back().payload, normalClosure);
}

TEST(CloseHandshake, AServerThatTakesNothingHasTheConnectionEndedAfterTheCloseTimeOut) {
    std::atomic<bool> released{false};
    const auto server = server_taking_nothing(released);
    const Release release(released);
    ClientRun run(server->port());
    run.start();
    ASSERT_TRUE(run.wait_for("open"));
    const auto connection = run.connection();
    queue_answers_and_close(*connection);
    ASSERT_TRUE(queued_behind_a_blocked_write(*connection));
    run.client.stop();
    EXPECT_TRUE(run.ended_within(std::chrono::seconds(run.client.config.timeout_close) + 3s));
    EXPECT_EQ(run.events(), std::vector<std::string>{"open"});
}

TEST(CloseHandshake, StopEndsAtOnceWithoutACloseFrameOrWhenRepeated) {
    const struct {
        const char* name;
        bool close;
        int stops;
    } cases[] = {
        {"a write waiting, no close frame", false, 1},
        {"a close frame behind a write waiting, stopped twice", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> released{false};
        const auto server = server_taking_nothing(released);
        const Release release(released);
        ClientRun run(server->port());
        run.start();
        ASSERT_TRUE(run.wait_for("open"));
        const auto connection = run.connection();
        send_text(*connection, std::string(blockingSize, 'b'));
        if (c.close) {
            connection->send_close(1000);
        }
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return connection->queued_frames() == (c.close ? 2u : 1u); }, 10s));
        for (int i = 0; i < c.stops; ++i) {
            run.client.stop();
        }
        EXPECT_TRUE(run.ended_within(1s));
        EXPECT_EQ(run.events(), std::vector<std::string>{"open"});
    }
}

} // namespace
