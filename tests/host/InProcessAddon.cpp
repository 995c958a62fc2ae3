/*
 * Defines the linked add-on library's entry points as forwarders to one shared set of hooks, and
 * the fixture that binds the library to a fresh host. A test sets the hooks it needs after the
 * fixture is built. The fixture resets every hook when it is built and again when it is destroyed,
 * so no hook is left over from another test. An empty hook answers APIAddon_Normal or NoError.
 */
#include "InProcessAddon.h"

namespace hosttest {

EntryHooks& entryHooks() {
    // A function-local static is made on first use and shared by every test in this program.
    static EntryHooks hooks;
    return hooks;
}

API_ModulID testModule() {
    return API_ModulID{testDeveloperID, testLocalID};
}

// Members start in header order (bundle, bound, host), which this list needs: bound is built from
// bundle.path(), and host is a reference taken from bound.
BoundHostTest::BoundHostTest(const hostsim::HostSettings& settings)
    : bundle(standardResources()), bound(bundle.path(), settings), host(bound.host()) {
    entryHooks() = EntryHooks();
}

BoundHostTest::~BoundHostTest() {
    entryHooks() = EntryHooks();
}

GSErrCode BoundHostTest::inStep(const std::function<GSErrCode()>& body) {
    return ACAPI_CallUndoableCommand("Test step", body);
}

} // namespace hosttest

API_AddonType CheckEnvironment(API_EnvirParams* envir) {
    const auto& hook = hosttest::entryHooks().checkEnvironment;
    return hook ? hook(envir) : APIAddon_Normal;
}

GSErrCode RegisterInterface() {
    const auto& hook = hosttest::entryHooks().registerInterface;
    return hook ? hook() : NoError;
}

GSErrCode Initialize() {
    const auto& hook = hosttest::entryHooks().initialize;
    return hook ? hook() : NoError;
}

GSErrCode FreeData() {
    const auto& hook = hosttest::entryHooks().freeData;
    return hook ? hook() : NoError;
}
