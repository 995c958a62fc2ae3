/*
 * Binds the test program's add-on library to a simulated host by handing it a function table made
 * for the bundle, and unbinds it with a null table when the object is destroyed; between the two,
 * tests read the report lines the host recorded.
 */
#include "AddonLibraryHost.h"

#include <algorithm>
#include <stdexcept>

#include "FunctionTable.h"
#include "HostTable.h"

namespace testsupport {

AddonLibraryHost::AddonLibraryHost(const std::string& bundle, const hostsim::HostSettings& settings)
    : simulated(settings) {
    // The library keeps its own copy of the bundle path.
    const API_HostFunctionTable table = hostsim::makeFunctionTable(bundle.c_str());
    // Throwing here leaves no object, so the destructor never unbinds a library that did not bind.
    if (SetImportedFuncAddrs(&table) != NoError) {
        throw std::runtime_error("the add-on library did not bind");
    }
}

AddonLibraryHost::~AddonLibraryHost() {
    SetImportedFuncAddrs(nullptr);
}

std::vector<std::string> AddonLibraryHost::texts(hostsim::ReportKind kind) {
    return simulated.reports().texts(kind);
}

std::size_t AddonLibraryHost::count(hostsim::ReportKind kind, const std::string& text) {
    const std::vector<std::string> lines = texts(kind);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

} // namespace testsupport
