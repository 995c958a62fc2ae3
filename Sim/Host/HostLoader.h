// An add-on module as the host holds it: loaded with dlopen from a file, or
// linked into the same program (in-process tests). Either way the host reaches
// it through its two binding functions only.
#ifndef HOSTSIM_HOSTLOADER_H
#define HOSTSIM_HOSTLOADER_H

#include <memory>
#include <string>

#include "HostTable.h"

namespace hostsim {

class AddonModule {
public:
    // Null, with the reason in error, when the file cannot be loaded or lacks
    // the binding functions.
    static std::unique_ptr<AddonModule> load(const std::string& modulePath, std::string& error);
    // An add-on library linked into this program.
    static std::unique_ptr<AddonModule> linked(GetExportedFuncAddrsProc getExported,
                                               SetImportedFuncAddrsProc setImported);

    ~AddonModule(); // unloads a loaded module
    AddonModule(const AddonModule&) = delete;
    AddonModule& operator=(const AddonModule&) = delete;

    // Hands the table over and takes the entry points.
    GSErrCode bind(const API_HostFunctionTable& table);
    // Takes the table back (the add-on's API calls answer APIERR_NOTSUPPORTED again).
    void unbind();

    const API_AddOnEntryTable& entries() const { return entryTable; }

    // handle: from dlopen, null for a linked library.
    AddonModule(void* handle, GetExportedFuncAddrsProc getExported, SetImportedFuncAddrsProc setImported);

private:
    void* handle;
    GetExportedFuncAddrsProc getExported;
    SetImportedFuncAddrsProc setImported;
    API_AddOnEntryTable entryTable{};
};

} // namespace hostsim

#endif
