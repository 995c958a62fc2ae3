// The time of one whole import into projects that already hold 0, 1,000 and 10,000 earlier
// imports, and of one count over projects of 10,000 and 100,000 walls, slabs and roofs, against
// the simulated host, and the host's part of an import alone: its undoable step around one small
// change. The closing lines print how the times grow (an import whose cost does not depend on the
// project should stay near 1, a count over ten times the elements near 10) and the resident memory
// of this process after 10,000 imports, each its own step as host-sim runs them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CompositeCount.h"
#include "FunctionTable.h"
#include "Globals.h"
#include "Host.h"
#include "HostTable.h"
#include "ImportRun.h"
#include "Messages.h"

// The bench measures the import and the count, not the link: the senders send nothing.
void sendElementCount(std::int32_t) {}
void sendErrorAddModal(const char*) {}
void sendRemoveModal() {}
void sendAddModal(const char*, messageType) {}

API_PropertyGroup globalPropGroup{};
SharedSlot<const std::string> currentElementData{std::make_shared<const std::string>()};

namespace {

// A fresh simulated host with the add-on library bound to it.
class benchHost {
public:
    benchHost() {
        const API_HostFunctionTable table = hostsim::makeFunctionTable("/nonexistent");
        SetImportedFuncAddrs(&table);
    }
    ~benchHost() { SetImportedFuncAddrs(nullptr); }
    benchHost(const benchHost&) = delete;
    benchHost& operator=(const benchHost&) = delete;

    hostsim::Host host;
};

// importFiles writes a line to standard output at every import, straight to the descriptor's stream;
// the report needs it clean.
class quietStdout {
public:
    quietStdout() : saved(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)) {
        std::fflush(stdout);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink >= 0) {
            dup2(sink, STDOUT_FILENO);
            close(sink);
        }
    }
    ~quietStdout() {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, STDOUT_FILENO);
            close(saved);
        }
    }
    quietStdout(const quietStdout&) = delete;
    quietStdout& operator=(const quietStdout&) = delete;

private:
    int saved;
};

// A wall of 10 layers and 20 properties; every import has a composite of its own, the layers and
// the keys are the same in all of them, as they are in one maker's buildups.
std::string buildup(int number) {
    std::string text = "*cDWB* Au\xC3\x9F"
                       "enwand\n/*start\nBench wall " +
                       std::to_string(number) + "\n";
    const char* kinds[] = {"Substrate", "Thermal", "Finish", "Membrane Layer", "Structure"};
    for (int layer = 0; layer < 10; ++layer) {
        text += "Layer " + std::to_string(layer) + "\t" + kinds[layer % 5] + "\t0.0" +
                std::to_string(layer + 1) + "\tDescription " + std::to_string(layer) + "\n";
    }
    for (int key = 0; key < 20; ++key) {
        text += "Key " + std::to_string(key) + "\tValue " + std::to_string(number) + "\n";
    }
    return text;
}

void importBuildup(int number) {
    currentElementData.store(std::make_shared<const std::string>(buildup(number)));
    importFiles();
}

// The earlier imports go into one step, so that the host keeps one copy of the project for undo.
int fillWithImports(hostsim::Host& host, int earlier) {
    host.runStep("earlier imports", [&host, earlier] {
        for (int number = 0; number < earlier; ++number) {
            importBuildup(number);
            if (number % 256 == 0) {
                host.reports().clear();
            }
        }
        return NoError;
    });
    host.reports().clear();
    return earlier;
}

// As the import command runs it: one undoable step, whose undo copy of the project is the host's.
void BM_ImportCommand(benchmark::State& state) {
    quietStdout quiet;
    benchHost bench;
    int number = fillWithImports(bench.host, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        currentElementData.store(std::make_shared<const std::string>(buildup(number++)));
        ACAPI_CallUndoableCommand("importFiles", [] {
            importFiles();
            return NoError;
        });
        state.PauseTiming();
        bench.host.undo();
        bench.host.reports().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportCommand)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The import alone, inside a step that is already open: the add-on and the host's API calls.
void BM_ImportInOpenStep(benchmark::State& state) {
    quietStdout quiet;
    benchHost bench;
    int number = fillWithImports(bench.host, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        currentElementData.store(std::make_shared<const std::string>(buildup(number++)));
        bench.host.runStep("importFiles", [&state] {
            state.ResumeTiming();
            importFiles();
            state.PauseTiming();
            return NoError;
        });
        bench.host.undo();
        bench.host.reports().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportInOpenStep)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The host's part of an import: opening and closing the step, with one small change in it.
void BM_HostStep(benchmark::State& state) {
    quietStdout quiet;
    benchHost bench;
    fillWithImports(bench.host, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ACAPI_CallUndoableCommand("importFiles", [&bench] {
            bench.host.project().touch();
            return NoError;
        });
    }
}
BENCHMARK(BM_HostStep)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// "VmRSS:  1234 kB" of this process, in kB; 0 when it cannot be read.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

void printMemoryAfterImports(int imports) {
    quietStdout quiet;
    benchHost bench;
    const long start = residentKilobytes();
    for (int number = 0; number < imports; ++number) {
        currentElementData.store(std::make_shared<const std::string>(buildup(number)));
        ACAPI_CallUndoableCommand("importFiles", [] {
            importFiles();
            return NoError;
        });
    }
    std::printf("resident memory after %d imports, each its own step: %ld kB (%ld kB at the start)\n",
                imports, residentKilobytes(), start);
}

// A wall, slab or roof of the composite, as the import places them.
API_Element benchElement(API_ElemTypeID type, API_AttributeIndex composite) {
    API_Element record;
    std::memset(&record, 0, sizeof record);
    record.header.typeID = type;
    switch (type) {
    case API_WallID:
        record.wall.begC = API_Coord{1.0, 1.0};
        record.wall.endC = API_Coord{2.0, 1.0};
        record.wall.modelElemStructureType = API_CompositeStructure;
        record.wall.composite = composite;
        break;
    case API_SlabID:
        record.slab.modelElemStructureType = API_CompositeStructure;
        record.slab.composite = composite;
        break;
    default:
        record.roof.roofClass = API_PlaneRoofID;
        record.roof.shellBase.modelElemStructureType = API_CompositeStructure;
        record.roof.shellBase.composite = composite;
        break;
    }
    return record;
}

// Walls, slabs and roofs in equal parts, over 100 composites, each with the publisher property;
// made in the project directly, since only the count is measured.
void fillWithElements(hostsim::Host& host, int count) {
    hostsim::Project& project = host.project();
    std::vector<API_AttributeIndex> composites;
    for (int i = 0; i < 100; ++i) {
        hostsim::StoredAttribute composite;
        composite.type = API_CompWallID;
        composite.name = "Bench composite " + std::to_string(i);
        composite.totalThickness = 0.3;
        composites.push_back(project.attributes.add(composite).index);
    }
    API_PropertyGroup group;
    group.guid = host.guids().next();
    group.name = "Bench group";
    project.properties.addGroup(group);
    API_PropertyDefinition publisher;
    publisher.guid = host.guids().next();
    publisher.groupGuid = group.guid;
    publisher.name = "Herausgeber";
    publisher.collectionType = API_PropertySingleCollectionType;
    publisher.valueType = API_PropertyStringValueType;
    for (const hostsim::ClassificationItem& item : project.classifications.allItems()) {
        publisher.availability.Push(item.guid);
    }
    project.properties.addDefinition(publisher);
    API_PropertyValue value;
    value.singleVariant.variant.type = API_PropertyStringValueType;
    value.singleVariant.variant.uniStringValue = "Kavrel-Uston GmbH";

    const API_ElemTypeID types[] = {API_WallID, API_SlabID, API_RoofID};
    for (int i = 0; i < count; ++i) {
        const API_ElemTypeID type = types[i % 3];
        const API_AttributeIndex composite = composites[static_cast<std::size_t>(i) % composites.size()];
        hostsim::StoredElement element;
        element.record = benchElement(type, composite);
        element.record.header.guid = host.guids().next();
        if (type != API_WallID) {
            element.coords = {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
            element.pends = {0, 5};
        }
        const hostsim::ClassificationItem* item = project.classifications.defaultItem(type);
        element.classifications.emplace_back(item->system, item->guid);
        element.propertyValues[publisher.guid] = value;
        project.elements.add(element);
    }
}

void BM_Count(benchmark::State& state) {
    quietStdout quiet;
    benchHost bench;
    fillWithElements(bench.host, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ACAPI_CallUndoableCommand("importFiles", [] {
            getNumberOfKUElements();
            return NoError;
        });
        state.PauseTiming();
        bench.host.reports().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Count)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each run's time per iteration for the closing ratios.
class growthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const bool representative = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
            if (representative && run.iterations > 0) {
                seconds[run.run_name.function_name][run.run_name.args] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }

    void printGrowth(const std::string& name, const std::string& from, const std::string& to) const {
        const auto times = seconds.find(name);
        if (times == seconds.end() || times->second.count(from) == 0 || times->second.count(to) == 0 ||
            times->second.at(from) <= 0.0) {
            return;
        }
        std::printf("%s: %s -> %s grows the time %.2f times\n", name.c_str(), from.c_str(), to.c_str(),
                    times->second.at(to) / times->second.at(from));
    }

private:
    std::map<std::string, std::map<std::string, double>> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    growthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* import : {"BM_ImportCommand", "BM_ImportInOpenStep"}) {
        reporter.printGrowth(import, "0", "1000");
        reporter.printGrowth(import, "1000", "10000");
    }
    reporter.printGrowth("BM_HostStep", "0", "10000");
    reporter.printGrowth("BM_Count", "10000", "100000");
    printMemoryAfterImports(10000);
    return 0;
}
