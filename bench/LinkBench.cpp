// The link's per-message work: building each outgoing JSON text, and parseJson on an import
// request of 2 KB (parsed, its buildup text copied and queued, the command test and post asked
// of a host that is not bound, so the post is refused and the text withdrawn again).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Globals.h"
#include "MessageTexts.h"
#include "RequestDispatch.h"

namespace {

std::string importRequest(std::size_t targetBytes) {
    std::string buildup = "*cDWB* Au\xC3\x9F"
                          "enwand\n/*start\nAussenwand Mauerwerk 36.5\n";
    char line[160];
    for (unsigned i = 0; buildup.size() < targetBytes - 80; ++i) {
        const int n = (i % 3 == 2) ? std::snprintf(line, sizeof line, "Key %u\tValue %u\n", i, i)
                                   : std::snprintf(line, sizeof line,
                                                   "Layer %u\tStructure\t0.%03u\tLayer %u\n", i, i % 1000, i);
        buildup.append(line, static_cast<std::size_t>(n));
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("type");
    writer.String("ARCHICAD_RECEIVE_LAYERED_IMPORT");
    writer.Key("data");
    writer.String(buildup.c_str());
    writer.EndObject();
    return buffer.GetString();
}

void BM_CountReply(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(elementCountText(1234));
    }
}
BENCHMARK(BM_CountReply);

void BM_ErrorModal(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(errorAddModalText("Selected Format is not supported."));
    }
}
BENCHMARK(BM_ErrorModal);

void BM_RemoveModal(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(removeModalText());
    }
}
BENCHMARK(BM_RemoveModal);

void BM_ResultModal(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(addModalText("Au\xC3\x9F"
                                              "enwand Mauerwerk 36.5",
                                              importSucceeded));
    }
}
BENCHMARK(BM_ResultModal);

// parseJson writes its "ACAPI Command Test" line to standard output, as the product does; here it
// goes to /dev/null, so that the cost is that of the write and not of a terminal, and the
// benchmark's own report stays readable.
class StandardOutputDiscarded {
public:
    StandardOutputDiscarded() : saved(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        close(devNull);
    }
    ~StandardOutputDiscarded() {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    StandardOutputDiscarded(const StandardOutputDiscarded&) = delete;
    StandardOutputDiscarded& operator=(const StandardOutputDiscarded&) = delete;

private:
    int saved;
};

void BM_ParseJsonImportRequest2KB(benchmark::State& state) {
    const std::string request = importRequest(2048);
    {
        const StandardOutputDiscarded discarded;
        for (auto _ : state) {
            parseJson(request.c_str());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(request.size()));
    state.counters["request_bytes"] = static_cast<double>(request.size());
    state.counters["left_queued"] = static_cast<double>(importQueue.size());
}
BENCHMARK(BM_ParseJsonImportRequest2KB);

} // namespace
