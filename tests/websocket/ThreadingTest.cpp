/*
 * Tests the threading behaviour of the TLS websocket client against a scripted server. Each test
 * runs a ScriptedServer script that plays the server's side and a ClientRun that starts the client
 * and records its events. The tests check that sends from many threads arrive as whole frames in
 * each thread's order, and that stop() called from another thread ends start() whether the
 * connection is open or still being made. They also check that stop() and send() can run against
 * repeated start() calls on an unreachable port.
 */
#include "ClientRun.h"
#include "ScriptedServer.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;
using wstest::ClientRun;
using wstest::ScriptedServer;
using wstest::ServerSide;

// Eight threads each send 150 messages, so the script reads exactly 1200 frames before it ends.
TEST(Send, FramesFromManyThreadsLeaveWholeAndInTheOrderOfEachThreadsCalls) {
    constexpr int threads = 8;
    constexpr int per_thread = 150;
    std::vector<wstest::ClientFrame> frames;
    ScriptedServer server([&](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        for (int i = 0; i < threads * per_thread; ++i) {
            frames.push_back(side.read_frame());
        }
    });
    ClientRun run(server.port());
    run.start();
    ASSERT_TRUE(run.wait_for("open"));
    auto connection = run.connection();

    std::vector<std::thread> senders;
    senders.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([connection, t] {
            for (int i = 0; i < per_thread; ++i) {
                // Sizes cross the 126 and 65536 boundaries of the length forms.
                const std::size_t padding = (i * 997 + t * 131) % 70000;
                // For example, t=1, i=0 gives 131 bytes of padding, which needs the 16-bit length
                // form. t=0, i=66 gives 65802 bytes, which needs the 64-bit form.
                auto stream = std::make_shared<SimpleWeb::OutMessage>();
                *stream << t << ':' << i << ':' << std::string(padding, static_cast<char>('a' + t));
                connection->send(stream);
            }
        });
    }
    for (auto& sender : senders) {
        sender.join();
    }
    ASSERT_EQ(server.outcome(std::chrono::seconds(60)), "");

    // Maps each thread number to the counter expected next from it. The map's default of 0 means
    // every thread's first frame must carry i=0.
    std::map<int, int> next;
    for (const auto& frame : frames) {
        // 129 is 0x81, a final text frame, so no message was split into fragments. Masking is
        // required of every frame a client sends.
        ASSERT_EQ(frame.first_byte, 129);
        ASSERT_TRUE(frame.masked);
        std::istringstream in(frame.payload);
        int t = 0, i = 0;
        char colon = 0;
        in >> t >> colon >> i >> colon;
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
        const std::size_t padding = (i * 997 + t * 131) % 70000;
        std::string rest;
        std::getline(in, rest, '\0');
        ASSERT_EQ(rest, std::string(padding, static_cast<char>('a' + t)));
    }
    // Every one of the eight threads must have had at least one frame read.
    EXPECT_EQ(next.size(), static_cast<std::size_t>(threads));
}

TEST(Stop, FromAnotherThreadEndsStartWithoutACloseFrame) {
    std::promise<bool> hung_up;
    ScriptedServer server([&](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        // The script's verdict on whether the client closed without sending more is handed to the
        // test thread through the promise.
        hung_up.set_value(side.client_hangs_up());
    });
    ClientRun run(server.port());
    run.start();
    ASSERT_TRUE(run.wait_for("open"));
    run.client.stop();
    EXPECT_TRUE(run.ended_within(5s));
    auto result = hung_up.get_future();
    ASSERT_EQ(result.wait_for(15s), std::future_status::ready);
    EXPECT_TRUE(result.get()); // the connection ended with nothing more sent
    EXPECT_EQ(run.events(), std::vector<std::string>{"open"});
}

TEST(Stop, SendsQueuedFramesBeforeItClosesTheSocket) {
    wstest::ClientFrame close;
    ScriptedServer server([&](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        close = side.read_frame();
    });
    ClientRun run(server.port());
    run.start();
    ASSERT_TRUE(run.wait_for("open"));
    // The close frame is queued just before stop(). The expected payload 0x03 0xe8 is the code
    // 1000 in big-endian order.
    run.connection()->send_close(1000);
    run.client.stop();
    EXPECT_TRUE(run.ended_within(5s));
    ASSERT_EQ(server.outcome(), "");
    EXPECT_EQ(close.first_byte, 0x88);
    EXPECT_EQ(close.payload, std::string("\x03\xe8", 2));
}

TEST(Stop, WhileTheConnectionIsBeingMadeEndsStart) {
    std::promise<void> accepted;
    ScriptedServer server([&](ServerSide& side) {
        accepted.set_value();
        side.wait_raw_hang_up(); // never answers the TLS handshake
    });
    ClientRun run(server.port());
    run.start();
    ASSERT_EQ(accepted.get_future().wait_for(10s), std::future_status::ready);
    run.client.stop();
    EXPECT_TRUE(run.ended_within(5s));
    EXPECT_EQ(server.outcome(), "");
    // No events at all, because the TLS handshake never finished and so no open was reported.
    EXPECT_EQ(run.events(), std::vector<std::string>{});
}

TEST(Stop, RacesWithStartAndWithSendsSafely) {
    // Nobody listens on port 1, so every start() ends on its own soon; stop() and send() hit it
    // at every stage in between.
    SimpleWeb::SocketClient<SimpleWeb::WSS> client("localhost:1/x", false);
    std::shared_ptr<SimpleWeb::WssConnection> last;
    std::mutex mutex;
    // Keeps the connection of the latest failed attempt, so the loop below can send on it while
    // other attempts run.
    client.on_error = [&](const std::shared_ptr<SimpleWeb::WssConnection>& connection,
                          const SimpleWeb::error_code&) {
        std::lock_guard<std::mutex> lock(mutex);
        last = connection;
    };
    client.stop(); // before any start: nothing to stop
    for (int round = 0; round < 30; ++round) {
        // Each round runs start() on its own thread, so that stop() and send() here overlap it at
        // varying stages.
        auto ended = std::async(std::launch::async, [&] { client.start(); });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (ended.wait_for(0ms) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline) {
            client.stop();
            std::lock_guard<std::mutex> lock(mutex);
            if (last) {
                last->send(std::make_shared<SimpleWeb::OutMessage>());
            }
        }
        // Every round's start() must have returned before the five-second deadline, despite the
        // interleaved stop() calls.
        ASSERT_EQ(ended.wait_for(0ms), std::future_status::ready) << "round " << round;
    }
}

} // namespace
