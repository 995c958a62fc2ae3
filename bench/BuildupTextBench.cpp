// readBuildupText against a bare scan for line feeds and TABs over the same 10 MB, so the cost of
// building the records shows as a ratio that does not depend on the machine.
#include "BuildupText.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Starts with three header lines, then appends records until the size reaches targetBytes; the
// last line may pass it, which the 256 spare bytes of the reserve cover.
std::string makeBuildupText(std::size_t targetBytes) {
    std::string text = "*cDWB* Au\xC3\x9F"
                       "enwand\n/*start\nAussenwand Mauerwerk 36.5\n";
    text.reserve(targetBytes + 256);
    const char* const kinds[] = {"Finish", "Structure", "Thermal", "Membrane Layer", "Substrate"};
    char line[160];
    // Every third line (i % 3 == 2) is a two-field property line, the rest are four-field layer
    // lines: i = 2 gives "Property key 2\tValue number 2\n", i = 0 gives "Layer
    // 0\tFinish\t0.000\tDescription of layer 0\n".
    for (unsigned i = 0; text.size() < targetBytes; ++i) {
        const int n =
            (i % 3 == 2) ? std::snprintf(line, sizeof line, "Property key %u\tValue number %u\n", i, i)
                         : std::snprintf(line, sizeof line, "Layer %u\t%s\t0.%03u\tDescription of layer %u\n",
                                         i, kinds[i % 5], i % 1000, i);
        // The longest possible line, with a ten-digit i, is 70 bytes, so snprintf never truncates
        // and n is the exact length to append.
        text.append(line, static_cast<std::size_t>(n));
    }
    return text;
}

const std::string& buildupText() {
    // 10u << 20 is 10,485,760 bytes; the static builds it once, on the first benchmark's call
    // before its timed loop.
    static const std::string text = makeBuildupText(10u << 20);
    return text;
}

// What any reader of this format has to do at least: find every line and every TAB.
std::size_t scanLinesAndTabs(const std::string& text) {
    std::size_t fields = 0;
    const char* pos = text.data();
    const char* const end = pos + text.size();
    while (pos != end) {
        const void* hit = std::memchr(pos, '\n', static_cast<std::size_t>(end - pos));
        const char* lineEnd = hit != nullptr ? static_cast<const char*>(hit) : end;
        // Fields are the TAB count plus one per line, but an empty line adds none and a trailing
        // TAB adds no empty field: "a\tb\n\n" counts 2.
        for (const char* f = pos; f != lineEnd; ++fields) {
            const void* tab = std::memchr(f, '\t', static_cast<std::size_t>(lineEnd - f));
            f = tab != nullptr ? static_cast<const char*>(tab) + 1 : lineEnd;
        }
        pos = hit != nullptr ? lineEnd + 1 : end;
    }
    return fields;
}

void BM_ReadBuildupText(benchmark::State& state) {
    const std::string& text = buildupText();
    for (auto _ : state) {
        buildupContent content = readBuildupText(text);
        // Both calls keep the compiler from dropping the unused result or the work that built it.
        benchmark::DoNotOptimize(content.layers.data());
        benchmark::ClobberMemory();
    }
    // This sets the bytes_per_second counter that ThroughputReporter reads.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadBuildupText)->Unit(benchmark::kMillisecond);

void BM_BareLineAndTabScan(benchmark::State& state) {
    const std::string& text = buildupText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scanLinesAndTabs(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareLineAndTabScan)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's throughput for the closing ratio.
class ThroughputReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const auto rate = run.counters.find("bytes_per_second");
            // With repetitions the mean stands for the benchmark; otherwise its one run does.
            const bool representative = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
            if (representative && rate != run.counters.end()) {
                // Keyed by function name alone, so runs of one benchmark with other arguments
                // overwrite each other; the last representative run wins.
                bytesPerSecond[run.run_name.function_name] = rate->second.value;
            }
        }
    }
    std::map<std::string, double> bytesPerSecond;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto reader = reporter.bytesPerSecond.find("BM_ReadBuildupText");
    const auto scan = reporter.bytesPerSecond.find("BM_BareLineAndTabScan");
    // The check on reader also keeps the division below from dividing by zero; at 200 and 1000
    // MB/s the line reports 5.00 times.
    if (reader != reporter.bytesPerSecond.end() && scan != reporter.bytesPerSecond.end() &&
        reader->second > 0) {
        std::printf(
            "readBuildupText %.0f MB/s, bare line and TAB scan %.0f MB/s: the scan is %.2f times faster\n",
            reader->second / 1e6, scan->second / 1e6, scan->second / reader->second);
    }
    return 0;
}
