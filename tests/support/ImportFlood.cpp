/*
 * Builds distinct import requests for the flood test and paces the host's event loop until a flag
 * is set.
 */
#include "ImportFlood.h"

#include "Waiting.h"

namespace testsupport {

std::string floodImportRequest(int n) {
    return R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"*cDWB* Innenwand\n/*start\nKU Flood wall )" +
           std::to_string(n) +
           R"(\nGipskarton\tFinish\t0.0125\tGipskartonplatte GKB\nHerausgeber\tKavrel-Uston\n"})";
}

bool runHostUntil(HostSimProcess& host, const std::atomic<bool>& reached, const std::atomic<bool>& ended,
                  std::chrono::milliseconds limit) {
    using namespace std::chrono_literals;
    const auto done = [&] { return reached.load() || ended.load(); };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // The host's own wait runs its loop for 0.2 s while this side polls the flags for up to as
        // long, so each turn lasts about 0.2 s.
        host.send("wait 0.2");
        waitUntil(done, 200ms);
    }
    return reached.load();
}

} // namespace testsupport
