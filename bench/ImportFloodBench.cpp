// host-sim with the add-on at its install place, flooded with import requests by a scripted service
// on the service port that sends them back to back and reads the answers only once it has sent them
// all. Figures: sent, the imports sent; answered, those whose result came back; answered_per_s, the
// answered imports per second from the first request sent to the last result read; host_peak, the
// host process's peak resident size (VmHWM) in MiB. A flood not answered whole shows fewer answered
// than sent and no rate.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostSimProcess.h"
#include "ImportFlood.h"
#include "ScriptedServer.h"
#include "ServicePort.h"
#include "Waiting.h"

namespace {

using namespace std::chrono_literals;
using wstest::ServerSide;

constexpr int imports = 30000;

double peakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, 6, "VmHWM:") == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

struct Flood {
    std::atomic<bool> opened{false};
    std::atomic<bool> done{false};
    std::atomic<bool> ended{false}; // the script has ended, a failed step included
    std::atomic<bool> release{false};
    std::atomic<int> answered{0};
    std::chrono::steady_clock::time_point first, last;
};

void BM_ImportFloodFromAServiceThatReadsLate(benchmark::State& state) {
    Flood flood;
    double peak = 0;
    for (auto _ : state) {
        wstest::ScriptedServer service(
            [&flood](ServerSide& side) {
                const testsupport::EndMark end(flood.ended);
                side.tls_handshake();
                side.accept(side.read_request());
                for (bool ping = false; !ping;) {
                    ping = side.read_frame().payload == "ping";
                }
                flood.opened = true;
                flood.first = std::chrono::steady_clock::now();
                for (int i = 0; i < imports; ++i) {
                    side.send_frame(0x81, testsupport::floodImportRequest(i));
                }
                while (flood.answered < imports) {
                    if (side.read_frame().payload.compare(0, 19, R"({"type":"ADD_MODAL")") == 0) {
                        ++flood.answered;
                    }
                }
                flood.last = std::chrono::steady_clock::now();
                flood.done = true;
                testsupport::waitUntil([&flood] { return flood.release.load(); }, 60s);
            },
            static_cast<unsigned short>(testsupport::servicePort()));
        const std::filesystem::path folder = KU_FLOOD_HOST;
        testsupport::HostSimProcess host(
            testsupport::HostSimLaunch{(folder / "Host.app/Contents/MacOS/host-sim").string(), {}, {}, {}});
        host.send("menu 32500 1\npalette click 2");
        testsupport::runHostUntil(host, flood.done, flood.ended, 10min);
        peak = peakMiB(host.pid());
        host.quit(30s);
        flood.release = true;
        service.outcome(10s);
    }
    const double seconds = std::chrono::duration<double>(flood.last - flood.first).count();
    state.counters["sent"] = imports;
    state.counters["answered"] = flood.answered.load();
    state.counters["answered_per_s"] = flood.done && seconds > 0 ? flood.answered / seconds : 0;
    state.counters["host_peak"] = peak;
}
BENCHMARK(BM_ImportFloodFromAServiceThatReadsLate)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
