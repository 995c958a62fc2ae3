/*
 * Wraps an add-on library: load opens a file with dlopen and resolves its two binding functions,
 * while linked wraps functions already in this program. bind must run before entries is useful. It
 * hands the host table to the add-on first, and only on success asks the add-on to fill
 * entryTable. unbind hands a null table over and empties the entry points.
 */
#include "HostLoader.h"

#include <dlfcn.h>

namespace hostsim {

AddonModule::AddonModule(void* handle, GetExportedFuncAddrsProc getExported,
                         SetImportedFuncAddrsProc setImported)
    : handle(handle), getExported(getExported), setImported(setImported) {}

AddonModule::~AddonModule() {
    // Linked modules carry a null handle, so there is nothing to close for them.
    if (handle != nullptr) {
        dlclose(handle);
    }
}

std::unique_ptr<AddonModule> AddonModule::load(const std::string& modulePath, std::string& error) {
    // RTLD_LOCAL: the add-on's symbols stay its own, as a bundle's do.
    void* handle = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        // dlerror can answer null, so the fallback names the path instead.
        error = reason != nullptr ? reason : "cannot load " + modulePath;
        return nullptr;
    }
    auto getExported = reinterpret_cast<GetExportedFuncAddrsProc>(dlsym(handle, "GetExportedFuncAddrs"));
    auto setImported = reinterpret_cast<SetImportedFuncAddrsProc>(dlsym(handle, "SetImportedFuncAddrs"));
    if (getExported == nullptr || setImported == nullptr) {
        error = modulePath + " exports no GetExportedFuncAddrs/SetImportedFuncAddrs: it is no add-on";
        // Closes the library again so a file that is not an add-on does not stay loaded.
        dlclose(handle);
        return nullptr;
    }
    return std::make_unique<AddonModule>(handle, getExported, setImported);
}

std::unique_ptr<AddonModule> AddonModule::linked(GetExportedFuncAddrsProc getExported,
                                                 SetImportedFuncAddrsProc setImported) {
    return std::make_unique<AddonModule>(nullptr, getExported, setImported);
}

GSErrCode AddonModule::bind(const API_HostFunctionTable& table) {
    const GSErrCode bound = setImported(&table);
    if (bound != NoError) {
        // On failure entryTable keeps its previous contents.
        return bound;
    }
    return getExported(&entryTable);
}

void AddonModule::unbind() {
    setImported(nullptr);
    entryTable = API_AddOnEntryTable{};
}

} // namespace hostsim
