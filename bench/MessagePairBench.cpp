// Two small texts sent back to back on an open link, as the import's "remove modal" and its
// result: the time until the server has read both and its one-byte answer is back. With Nagle's
// algorithm left on, the second text would wait for the first one's delayed acknowledgement,
// some 40 ms on loopback; with no-delay set, a pair costs well under a millisecond.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "ClientRun.h"
#include "ScriptedServer.h"

namespace {

using wstest::ClientRun;
using wstest::ScriptedServer;
using wstest::ServerSide;

// Answers every two texts with one, until the client's close frame.
void answerPairs(ServerSide& side) {
    side.tls_handshake();
    side.accept(side.read_request());
    for (;;) {
        if (side.read_frame().opcode() == 0x8) {
            return;
        }
        side.read_frame();
        side.send_frame(0x81, "k");
    }
}

class Answers {
public:
    void arrived() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    bool waitFor(long count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    long count_ = 0;
};

void sendText(const std::shared_ptr<SimpleWeb::WssConnection>& connection, const char* text) {
    auto stream = std::make_shared<SimpleWeb::OutMessage>();
    *stream << text;
    connection->send(stream);
}

void BM_SmallTextPair(benchmark::State& state) {
    ScriptedServer server(answerPairs);
    ClientRun run(server.port());
    Answers answers;
    run.client.on_message = [&](const std::shared_ptr<SimpleWeb::WssConnection>&,
                                const std::shared_ptr<SimpleWeb::InMessage>&) { answers.arrived(); };
    run.start();
    if (!run.wait_for("open")) {
        state.SkipWithError("the link did not open");
        return;
    }
    const auto connection = run.connection();
    long pairs = 0;
    for (auto _ : state) {
        sendText(connection, R"({"type":"ARCHICAD_REMOVE_MODAL"})");
        sendText(connection, R"({"type":"ARCHICAD_ADD_MODAL","data":{"message":"Wall 1"}})");
        if (!answers.waitFor(++pairs)) {
            state.SkipWithError("no answer within 10 s");
            break;
        }
    }
    connection->send_close(1000);
    server.outcome();
}
BENCHMARK(BM_SmallTextPair)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
