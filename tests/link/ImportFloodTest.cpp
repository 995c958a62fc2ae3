// host-sim with the add-on at its install place, against a service that sends thousands of import
// requests back to back and reads the answers only once it has sent them all: every request is
// answered, the link stays up with its network and ping threads, and the add-on's lines stay whole.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HostSimProcess.h"
#include "ImportFlood.h"
#include "ScriptedServer.h"
#include "ServiceProcess.h"
#include "TextLines.h"
#include "Threads.h"
#include "Waiting.h"

namespace {

using namespace std::chrono_literals;
using wstest::ServerSide;

constexpr int imports = 5000;

// Answered at once with an error: after the flood it shows that the link still answers.
const std::string emptyImport = R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":""})";

using testsupport::linesOf;
using testsupport::startsWith;

// What the service read, by kind.
struct Answers {
    std::atomic<int> added{0}; // the result modal of an import
    int imported = 0;          // of those, a success
    int removed = 0;           // the waiting modal taken away
    int other = 0;
};

// Reads frames until the predicate holds over what was read; "ping" is the link's own.
void readUntil(ServerSide& side, Answers& answers, const std::function<bool(const Answers&)>& done) {
    while (!done(answers)) {
        const std::string text = side.read_frame().payload;
        if (startsWith(text, R"({"type":"ADD_MODAL")")) {
            ++answers.added;
            answers.imported +=
                text.find(R"("messageId":"successImportArchiCAD")") != std::string::npos ? 1 : 0;
        } else if (startsWith(text, R"({"type":"REMOVE_MODAL")")) {
            ++answers.removed;
        } else if (text != "ping" && text != "Hello2") {
            ++answers.other;
        }
    }
}

// How far the service's script has come; set on the script's thread, read on the test's.
struct Progress {
    std::atomic<bool> opened{false};
    std::atomic<bool> flooded{false};
    std::atomic<bool> askAgain{false};
    std::atomic<bool> answered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
};

TEST(ImportFlood, EveryRequestIsAnsweredAndTheLinkKeepsItsThreads) {
    Progress progress;
    Answers answers;
    wstest::ScriptedServer service(
        [&](ServerSide& side) {
            const testsupport::EndMark end(progress.ended);
            side.tls_handshake();
            side.accept(side.read_request());
            // The open: "Hello2", then the ping thread's first "ping".
            for (bool ping = false; !ping;) {
                ping = side.read_frame().payload == "ping";
            }
            progress.opened = true;
            // Back to back, and nothing is read until the last request has gone.
            for (int i = 0; i < imports; ++i) {
                side.send_frame(0x81, testsupport::floodImportRequest(i));
            }
            readUntil(side, answers, [](const Answers& a) { return a.added == imports; });
            progress.flooded = true;
            testsupport::waitUntil([&] { return progress.askAgain.load(); }, 10s);
            side.send_frame(0x81, emptyImport);
            readUntil(side, answers, [](const Answers& a) { return a.added == imports + 1; });
            progress.answered = true;
            // The connection stays until the host has quit: its end would be an error of the link.
            testsupport::waitUntil([&] { return progress.release.load(); }, 60s);
        },
        static_cast<unsigned short>(testsupport::servicePort()));

    const std::filesystem::path hostFolder = KU_FLOOD_HOST;
    testsupport::HostSimProcess host(
        testsupport::HostSimLaunch{(hostFolder / "Host.app/Contents/MacOS/host-sim").string(), {}, {}, {}});
    host.send("menu 32500 1\npalette click 2");
    const auto runHostUntil = [&](const std::atomic<bool>& reached, std::chrono::seconds limit) {
        return testsupport::runHostUntil(host, reached, progress.ended, limit);
    };

    ASSERT_TRUE(runHostUntil(progress.opened, 20s)) << service.outcome(0s) << "\n" << host.errors();
    const std::size_t threadsOpen = testsupport::threadCount(host.pid());

    const bool flooded = runHostUntil(progress.flooded, 120s);
    EXPECT_EQ(testsupport::threadCount(host.pid()), threadsOpen) << "the link's threads are not all there";
    progress.askAgain = true;
    const bool answeredAgain = flooded && runHostUntil(progress.answered, 30s);
    const std::optional<int> quit = host.quit(30s);
    progress.release = true;
    const std::string outcome = service.outcome(10s);
    ASSERT_TRUE(flooded) << answers.added.load() << " of " << imports << " imports answered: " << outcome;
    ASSERT_TRUE(answeredAgain) << outcome;
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(answers.imported, imports);
    EXPECT_EQ(answers.removed, imports + 1);
    EXPECT_EQ(answers.other, 0);

    ASSERT_TRUE(quit.has_value());
    int updates = 0;
    for (const std::string& line : linesOf(host.output())) {
        EXPECT_FALSE(startsWith(line, "Client: Error") || startsWith(line, "Client: Closed")) << line;
        if (line.find("updateBuildups!") != std::string::npos) {
            EXPECT_EQ(line, "updateBuildups!");
            ++updates;
        }
    }
    EXPECT_EQ(updates, imports + 1);
}

} // namespace
