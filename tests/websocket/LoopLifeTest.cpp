// The I/O loop of a connection lasts as long as the connection: messages that other threads
// answer while the next ones arrive must not let start() return with the connection still open.
#include "ClientRun.h"
#include "ScriptedServer.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using wstest::ClientRun;
using wstest::ScriptedServer;
using wstest::ServerSide;

// Answers each message from a thread of its own, as the host's main thread answers a request
// that the network thread has handed to it.
class Answerer {
public:
    Answerer() : thread_([this] { run(); }) {}
    ~Answerer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;

    void hand(std::shared_ptr<SimpleWeb::WssConnection> connection, std::string text) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.emplace_back(std::move(connection), std::move(text));
        }
        changed_.notify_one();
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return done_ || !pending_.empty(); });
            if (pending_.empty()) {
                return;
            }
            auto next = std::move(pending_.front());
            pending_.pop_front();
            lock.unlock();
            auto stream = std::make_shared<SimpleWeb::OutMessage>();
            *stream << "answer:" << next.second;
            next.first->send(stream);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::shared_ptr<SimpleWeb::WssConnection>, std::string>> pending_;
    bool done_ = false;
    std::thread thread_;
};

TEST(Loop, LastsWhileAnotherThreadAnswersPipelinedMessages) {
    // Enough for the loop of a client without the mend to end early in most runs.
    constexpr int messages = 60000;
    constexpr int batch = 100;
    std::vector<std::string> answers;
    std::atomic<bool> answered{false};
    std::atomic<bool> looked{false};
    ScriptedServer server([&](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        // One write a frame, so that the client's reads complete one after another while other
        // threads hand it answers. The answers are read a batch behind, so that they never fill
        // the socket's buffers: a write that waits for room would keep the loop busy by itself.
        for (int sent = 0; sent < messages; sent += batch) {
            for (int i = sent; i < sent + batch; ++i) {
                side.send_frame(0x81, std::to_string(i));
            }
            while (static_cast<int>(answers.size()) < sent) {
                answers.push_back(side.read_frame().payload);
            }
        }
        while (static_cast<int>(answers.size()) < messages) {
            answers.push_back(side.read_frame().payload);
        }
        answered = true;
        // The connection stays until the client has been looked at: its end would end start().
        testsupport::waitUntil([&] { return looked.load(); }, 60s);
    });
    Answerer answerer; // outlives the client, whose message handler hands to it
    ClientRun run(server.port());
    run.client.on_message = [&answerer](const std::shared_ptr<SimpleWeb::WssConnection>& connection,
                                        const std::shared_ptr<SimpleWeb::InMessage>& message) {
        answerer.hand(connection, message->string());
    };
    run.start();

    // A client whose loop has ended reads no more, and the script's read fails in a few seconds.
    testsupport::waitUntil([&] { return answered.load() || run.ended_within(0ms); }, 60s);
    const bool ended = run.ended_within(0ms);
    const std::vector<std::string> events = run.events();
    looked = true;
    EXPECT_FALSE(ended) << "start() returned with the connection still open";
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    ASSERT_EQ(server.outcome(), "");
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(messages));
    for (int i = 0; i < messages; ++i) {
        ASSERT_EQ(answers[i], "answer:" + std::to_string(i));
    }
}

} // namespace
