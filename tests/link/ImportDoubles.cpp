/*
 * Replaces importFiles and getNumberOfKUElements with recorders: each run appends its work, the
 * import text read from currentElementData at run time, and whether it ran on the host's main
 * thread inside an undoable step. A mutex guards the list; commandRuns copies it, clearCommandRuns
 * empties it.
 */
#include "ImportDoubles.h"

#include <mutex>

#include "CompositeCount.h"
#include "Globals.h"
#include "Host.h"
#include "ImportRun.h"

namespace linktest {
namespace {

std::mutex runsMutex;
std::vector<CommandRun> runs;

void record(const std::string& work, const std::string& text) {
    hostsim::Host* host = hostsim::Host::current();
    // Without a current host both flags are false.
    const bool mainThread = host != nullptr && host->isMainThread();
    const bool inStep = host != nullptr && host->undoStack().inStep();
    std::lock_guard<std::mutex> lock(runsMutex);
    runs.push_back(CommandRun{work, text, mainThread, inStep});
}

} // namespace

std::vector<CommandRun> commandRuns() {
    std::lock_guard<std::mutex> lock(runsMutex);
    return runs;
}

void clearCommandRuns() {
    std::lock_guard<std::mutex> lock(runsMutex);
    runs.clear();
}

} // namespace linktest

void importFiles() {
    linktest::record("import", *currentElementData.load());
}

void getNumberOfKUElements() {
    linktest::record("count", std::string());
}

void testCount() {}
