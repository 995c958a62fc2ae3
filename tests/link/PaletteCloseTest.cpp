// host-sim with the add-on at its install place against a scripted service that sends import
// requests and reads nothing while the host answers them, so that the answers wait in the link's
// queue behind a write the service does not take. Then the palette is closed: the answers and the
// close frame are still the service's once it reads again, and a service that never reads again
// does not keep the host's network thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/error.hpp>

#include "HostSimProcess.h"
#include "ImportFlood.h"
#include "ScriptedServer.h"
#include "ServicePort.h"
#include "TextLines.h"
#include "Threads.h"
#include "Waiting.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using wstest::ClientFrame;
using wstest::ServerSide;

constexpr int imports = 1000;
const std::string normalClosure("\x03\xe8", 2);

// Every answer names the construction, so that with a name of 8,000 characters the answers of a
// thousand imports are more than the loopback connection's buffers hold (4 MB here).
std::string importWithLongName(int n) {
    return R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"*cDWB* Innenwand\n/*start\nKU Flood wall )" +
           std::to_string(n) + " " + std::string(8000, 'x') +
           R"(\nGipskarton\tFinish\t0.0125\tGipskartonplatte GKB\nHerausgeber\tKavrel-Uston\n"})";
}

using testsupport::linesOf;
using testsupport::startsWith;

std::size_t linesEqualTo(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (const std::string& each : linesOf(text)) {
        count += each == line ? 1 : 0;
    }
    return count;
}

// What the service read after the close, by kind.
struct Reading {
    int imported = 0; // the result modal of a successful import
    int removed = 0;  // the waiting modal taken away
    int other = 0;
    ClientFrame last;
    boost::system::error_code end;
};

// How far the service's script has come, and what the test lets it do.
struct Progress {
    std::atomic<bool> opened{false};
    std::atomic<bool> closed{false};
    std::atomic<bool> released{false};
    std::atomic<bool> ended{false};
};

class PaletteClose : public ::testing::Test {
protected:
    void TearDown() override {
        progress.closed = true;
        progress.released = true;
    }

    // The service opens the link, sends the requests, reads nothing until the palette has been
    // closed, then goes on as `afterClose` says.
    void startService(const std::function<void(ServerSide&)>& afterClose) {
        service = std::make_unique<wstest::ScriptedServer>(
            [this, afterClose](ServerSide& side) {
                const testsupport::EndMark end(progress.ended);
                side.tls_handshake();
                side.accept(side.read_request());
                // The open: "Hello2", then the ping thread's first "ping".
                for (bool ping = false; !ping;) {
                    ping = side.read_frame().payload == "ping";
                }
                progress.opened = true;
                for (int i = 0; i < imports; ++i) {
                    side.send_frame(0x81, importWithLongName(i));
                }
                testsupport::waitUntil([&] { return progress.closed.load(); }, 240s);
                afterClose(side);
            },
            static_cast<unsigned short>(testsupport::servicePort()));
    }

    // Opens the link and lets the host import every request; none of the answers has been read.
    void openAndAnswerEveryImport() {
        const std::filesystem::path hostFolder = KU_FLOOD_HOST;
        host = std::make_unique<testsupport::HostSimProcess>(testsupport::HostSimLaunch{
            (hostFolder / "Host.app/Contents/MacOS/host-sim").string(), {}, {}, {}});
        host->send("menu 32500 1");
        // The dump comes once the add-on has loaded and shown its palette: its threads before the link.
        ASSERT_NE(host->dump(), "") << host->errors();
        threadsBeforeLink = testsupport::threadCount(host->pid());
        host->send("palette click 2");
        ASSERT_TRUE(testsupport::runHostUntil(*host, progress.opened, progress.ended, 20s))
            << service->outcome(0s) << "\n"
            << host->errors();
        ASSERT_TRUE(runHostUntil(
            [&] {
                return linesEqualTo(host->output(), "updateBuildups!") == static_cast<std::size_t>(imports);
            },
            240s))
            << linesEqualTo(host->output(), "updateBuildups!") << " of " << imports << " imported; "
            << service->outcome(0s);
    }

    // Closes the palette and lets the service go on once the close has run, which the ping
    // thread's end shows. Answers when the close was asked for.
    Clock::time_point closePalette() {
        const Clock::time_point at = Clock::now();
        host->send("palette close");
        EXPECT_TRUE(testsupport::waitUntil([&] { return linesEqualTo(host->output(), "DONE") == 1; }, 10s));
        progress.closed = true;
        return at;
    }

    // Lets the host's event loop run until `holds` or the limit; the imports run only then.
    bool runHostUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit) {
        const Clock::time_point deadline = Clock::now() + limit;
        while (!holds() && !progress.ended.load() && Clock::now() < deadline) {
            host->send("wait 0.2");
            testsupport::waitUntil(holds, 200ms);
        }
        return holds();
    }

    void expectNoEndLine() {
        for (const std::string& line : linesOf(host->output())) {
            EXPECT_FALSE(startsWith(line, "Client: Error") || startsWith(line, "Client: Closed")) << line;
        }
    }

    Progress progress;
    std::unique_ptr<wstest::ScriptedServer> service;
    std::unique_ptr<testsupport::HostSimProcess> host;
    std::size_t threadsBeforeLink = 0;
};

TEST_F(PaletteClose, TheServiceReadsEveryAnswerThenTheCloseFrameOnceItReadsAgain) {
    Reading reading;
    startService([&](ServerSide& side) {
        for (;;) {
            ClientFrame frame = side.read_frame();
            const std::string& text = frame.payload;
            if (frame.opcode() == 0x8) {
                reading.last = std::move(frame);
                break;
            }
            if (startsWith(text, R"({"type":"ADD_MODAL")") &&
                text.find(R"("messageId":"successImportArchiCAD")") != std::string::npos) {
                ++reading.imported;
            } else if (startsWith(text, R"({"type":"REMOVE_MODAL")")) {
                ++reading.removed;
            } else if (text != "ping") {
                ++reading.other;
            }
        }
        side.send_frame(0x88, normalClosure);
        reading.end = side.read_end();
    });
    openAndAnswerEveryImport();
    closePalette();
    const std::string outcome = service->outcome(60s);
    const std::optional<int> quit = host->quit(30s);

    EXPECT_EQ(outcome, "");
    EXPECT_EQ(reading.imported, imports);
    EXPECT_EQ(reading.removed, imports);
    EXPECT_EQ(reading.other, 0);
    EXPECT_EQ(reading.last.first_byte, 0x88);
    EXPECT_EQ(reading.last.payload, normalClosure);
    // The add-on shut TLS down before it closed TCP, and nothing was reset.
    EXPECT_EQ(reading.end, boost::asio::error::eof) << reading.end.message();
    EXPECT_EQ(quit, std::optional<int>(0));
    expectNoEndLine();
}

TEST_F(PaletteClose, AServiceThatNeverReadsAgainLosesTheNetworkThreadWithinTheCloseTimeOut) {
    startService(
        [&](ServerSide&) { testsupport::waitUntil([&] { return progress.released.load(); }, 240s); });
    openAndAnswerEveryImport();
    const Clock::time_point closed = closePalette();
    // The ping thread has ended at once; the network thread ends once the close time-out has passed.
    const bool networkEnded = testsupport::waitUntil(
        [&] { return testsupport::threadCount(host->pid()) == threadsBeforeLink; },
        std::chrono::duration_cast<std::chrono::milliseconds>(closed + 3s - Clock::now()));
    EXPECT_TRUE(networkEnded) << testsupport::threadCount(host->pid()) << " threads, " << threadsBeforeLink
                              << " before the link";
    const Clock::time_point quitting = Clock::now();
    const std::optional<int> quit = host->quit(10s);
    EXPECT_EQ(quit, std::optional<int>(0));
    EXPECT_LT(Clock::now() - quitting, 5s);
    expectNoEndLine();
}

} // namespace
