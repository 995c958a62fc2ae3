// The add-on process's memory while a web service misbehaves or sends much: a flood of 2,000,000
// pings from a service that reads nothing, and one import request of about 100 MB. Each case runs
// the client in a process of its own, so that its peak resident size (VmHWM) is that of the case
// alone; the scripted service runs here. Figures in MiB:
//   baseline      resident size once the link is open
//   peak          the highest resident size of the client process
//   peak_per_msg  (peak - baseline) / message size, for the import request
//   after         resident size once the message has been handled
//   in_use_after  bytes the allocator still counts as in use then
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LinkHandlers.h"
#include "ScriptedServer.h"
#include "client_wss.hpp"

extern char** environ;

namespace {

using wstest::ScriptedServer;
using wstest::ServerSide;

constexpr long floodPings = 2000000;
constexpr double mib = 1024.0 * 1024.0;
// The client writes its figures on this descriptor; its standard output gets the link's lines.
constexpr int figuresFd = 3;

long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return -1;
}

// ---- the client process ----

struct ClientFigures {
    std::atomic<long> baselineKiB{0};
};

void writeFigures(long baselineKiB) {
    const struct mallinfo2 info = mallinfo2();
    const std::string line = std::to_string(baselineKiB) + " " + std::to_string(statusKiB("VmHWM")) + " " +
                             std::to_string(statusKiB("VmRSS")) + " " +
                             std::to_string((info.uordblks + info.hblkhd) / 1024) + "\n";
    if (write(figuresFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        std::perror("figures");
    }
}

int runClient(const std::string& kind, const std::string& port) {
    SimpleWeb::SocketClient<SimpleWeb::WSS> client("localhost:" + port + "/nodejs?clientRole=cad", true, "",
                                                   "", testsupport::testca("root.pem"));
    ClientFigures figures;
    long pings = 0;
    client.on_open = [&](const std::shared_ptr<SimpleWeb::WssConnection>&) {
        figures.baselineKiB = statusKiB("VmRSS");
    };
    client.on_ping = [&](const std::shared_ptr<SimpleWeb::WssConnection>&) {
        if (++pings == floodPings) {
            writeFigures(figures.baselineKiB);
            client.stop();
        }
    };
    // The add-on's own message handler; the short text after the large one comes only once the large
    // one has been handled and let go.
    client.on_message = [&](const std::shared_ptr<SimpleWeb::WssConnection>& connection,
                            const std::shared_ptr<SimpleWeb::InMessage>& message) {
        onMessage(connection, message);
        if (message->size() < 16) {
            writeFigures(figures.baselineKiB);
            client.stop();
        }
    };
    client.on_error = [&](const std::shared_ptr<SimpleWeb::WssConnection>&, const SimpleWeb::error_code& ec) {
        std::fprintf(stderr, "%s client: %s\n", kind.c_str(), ec.message().c_str());
    };
    client.start();
    return 0;
}

// ---- the benchmark's side ----

struct Figures {
    double baseline = 0, peak = 0, after = 0, inUseAfter = 0;
    bool ok = false;
};

// Runs this program as the client of one case and reads its figures.
Figures runClientProcess(const std::string& kind, unsigned short port) {
    Figures figures;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return figures;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], figuresFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string self = "/proc/self/exe";
    std::string mode = "--client";
    std::string portText = std::to_string(port);
    std::string kindText = kind;
    char* argv[] = {&self[0], &mode[0], &kindText[0], &portText[0], nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string text;
    char chunk[256];
    for (ssize_t n; spawned == 0 && (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    if (spawned == 0) {
        waitpid(pid, &status, 0);
    }
    std::istringstream in(text);
    double baseline = 0, peak = 0, after = 0, inUse = 0;
    if (in >> baseline >> peak >> after >> inUse) {
        figures = Figures{baseline / 1024.0, peak / 1024.0, after / 1024.0, inUse / 1024.0, true};
    }
    return figures;
}

void report(benchmark::State& state, const Figures& figures, double messageBytes) {
    if (!figures.ok) {
        state.SkipWithError("the client process gave no figures");
        return;
    }
    state.counters["baseline"] = figures.baseline;
    state.counters["peak"] = figures.peak;
    state.counters["after"] = figures.after;
    state.counters["in_use_after"] = figures.inUseAfter;
    if (messageBytes > 0) {
        state.counters["message"] = messageBytes / mib;
        state.counters["peak_per_msg"] = (figures.peak - figures.baseline) / (messageBytes / mib);
    }
}

ScriptedServer::Script openThen(const std::function<void(ServerSide&)>& rest) {
    return [rest](ServerSide& side) {
        side.tls_handshake();
        side.accept(side.read_request());
        rest(side);
    };
}

void BM_PingFloodFromAServiceThatReadsNothing(benchmark::State& state) {
    std::string flood;
    for (long i = 0; i < floodPings; ++i) {
        flood += wstest::server_frame(0x89, "");
    }
    Figures figures;
    for (auto _ : state) {
        std::promise<void> clientGone;
        const std::shared_future<void> gone = clientGone.get_future().share();
        ScriptedServer server(openThen([&flood, gone](ServerSide& side) {
            side.write(flood);
            gone.wait_for(std::chrono::minutes(2));
        }));
        figures = runClientProcess("ping-flood", server.port());
        clientGone.set_value();
        server.outcome();
    }
    report(state, figures, 0);
}
BENCHMARK(BM_PingFloodFromAServiceThatReadsNothing)->Iterations(1)->Unit(benchmark::kMillisecond);

// An import request of about 100 MB: its buildup text of layer and property lines, JSON-escaped.
std::string largeImportRequest() {
    std::string request =
        R"({"type":"ARCHICAD_RECEIVE_LAYERED_IMPORT","data":"*cDWB* Bench\n/*start\nLarge wall\n)";
    char line[96];
    for (unsigned i = 0; request.size() < std::size_t{100} * 1000 * 1000; ++i) {
        const int n =
            std::snprintf(line, sizeof line, "Layer %u\\tStructure\\t0.%03u\\tLayer %u\\n", i, i % 1000, i);
        request.append(line, static_cast<std::size_t>(n));
    }
    return request + "\"}";
}

void BM_LargeImportRequest(benchmark::State& state) {
    const std::string frames =
        wstest::server_frame(0x81, largeImportRequest()) + wstest::server_frame(0x81, "pong");
    const double messageBytes = static_cast<double>(frames.size() - 6 - 10);
    Figures figures;
    for (auto _ : state) {
        ScriptedServer server(openThen([&frames](ServerSide& side) {
            side.write(frames);
            side.client_hangs_up();
        }));
        figures = runClientProcess("import", server.port());
        server.outcome();
    }
    report(state, figures, messageBytes);
}
BENCHMARK(BM_LargeImportRequest)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--client") == 0) {
        return runClient(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
