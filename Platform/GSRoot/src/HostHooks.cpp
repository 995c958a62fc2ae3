#include "GSRootHost.hpp"

#include <atomic>

namespace {

std::atomic<GS::HostHooks::DebugOutputProc> debugOutput{nullptr};
std::atomic<GS::HostHooks::DefaultCharCodeProc> defaultCharCode{nullptr};

} // namespace

namespace GS {
namespace HostHooks {

void SetDebugOutput(DebugOutputProc proc) {
    debugOutput.store(proc);
}

void SetDefaultCharCode(DefaultCharCodeProc proc) {
    defaultCharCode.store(proc);
}

GSCharCode GetDefaultCharCode() {
    DefaultCharCodeProc proc = defaultCharCode.load();
    GSCharCode code = proc != nullptr ? proc() : CC_WestEuropean;
    // A host that answers CC_Default itself would send us in circles.
    return code == CC_Default ? CC_WestEuropean : code;
}

// Internal to the base library: DBPrintf's sink.
void WriteDebugOutput(const char* text) {
    DebugOutputProc proc = debugOutput.load();
    if (proc != nullptr)
        proc(text);
}

} // namespace HostHooks
} // namespace GS
