/*
 * Holds the host's function table as one shared, read-only binding and replaces it atomically.
 * SetImportedFuncAddrs copies the host's table, keeps its own copy of the bundle path, installs
 * the debug-output and character-code hooks, loads the resource file, and only then publishes the
 * binding. A null table clears the binding and both hooks. Readers take a snapshot through
 * CurrentBinding, so a call in progress keeps the table it started with even when a new one is
 * published.
 */
#include "Binding.hpp"

#include <atomic>
#include <cstdio>

#include "GSRootHost.hpp"

namespace ACAPI {
namespace {

// Read and written only through atomic_load and atomic_store; it is null until a table is bound.
std::shared_ptr<const Binding> current;

// Problems of the binding go to standard error: the host's debug output
// carries the add-on's own lines only.
void LoadResources(Binding& binding) {
    if (binding.bundlePath.empty()) {
        std::fprintf(stderr, "ACAPI: the host gave no add-on bundle path; no resources\n");
        return;
    }
    const std::string path = binding.bundlePath + "/Contents/Resources/" + ResourceFileName;
    std::string errorText;
    if (!ResourceFile::Load(path, binding.resources, errorText)) {
        std::fprintf(stderr, "ACAPI: cannot read the resource file %s: %s\n", path.c_str(),
                     errorText.c_str());
        return;
    }
    binding.resourcesLoaded = true;
    for (const ResourceError& error : binding.resources.GetErrors())
        std::fprintf(stderr, "ACAPI: %s line %u skipped: %s\n", path.c_str(), error.line,
                     error.message.c_str());
}

} // namespace

std::shared_ptr<const Binding> CurrentBinding() {
    return std::atomic_load(&current);
}

bool OwnModuleID(const Binding& binding, API_ModulID& moduleID) {
    if (!binding.resourcesLoaded || !binding.resources.HasModuleID())
        return false;
    moduleID = binding.resources.GetModuleID();
    return true;
}

} // namespace ACAPI

GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table) {
    if (table == nullptr) {
        std::atomic_store(&ACAPI::current, std::shared_ptr<const ACAPI::Binding>());
        GS::HostHooks::SetDebugOutput(nullptr);
        GS::HostHooks::SetDefaultCharCode(nullptr);
        return NoError;
    }
    // A table whose size differs from this build's structure is refused, and the binding already
    // in force stays.
    if (table->structSize != sizeof(API_HostFunctionTable))
        return APIERR_BADPARS;

    auto binding = std::make_shared<ACAPI::Binding>();
    binding->table = *table;
    binding->bundlePath = table->addOnBundlePath != nullptr ? table->addOnBundlePath : "";
    // Points the copied table's path at the binding's own string, so the pointer stays valid for
    // as long as the binding lives; bundlePath must not change afterwards.
    binding->table.addOnBundlePath = binding->bundlePath.c_str();
    GS::HostHooks::SetDebugOutput(table->debugOutput);
    GS::HostHooks::SetDefaultCharCode(table->defaultCharCode);
    ACAPI::LoadResources(*binding);
    std::atomic_store(&ACAPI::current, std::shared_ptr<const ACAPI::Binding>(std::move(binding)));
    return NoError;
}
