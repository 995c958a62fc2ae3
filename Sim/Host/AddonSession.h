// One add-on's life in the host: bound, its entry points run in the host's
// order (CheckEnvironment, RegisterInterface, Initialize), and at the end
// FreeData, unbinding and unloading. The add-on's own tests take the same
// steps one at a time, to look at each answer on the way.
#ifndef HOSTSIM_ADDONSESSION_H
#define HOSTSIM_ADDONSESSION_H

#include <memory>
#include <string>

#include "Host.h"
#include "HostLoader.h"

namespace hostsim {

class AddonSession {
public:
    // bundlePath: the add-on bundle's folder, where its resources lie.
    AddonSession(Host& host, std::unique_ptr<AddonModule> module, std::string bundlePath);
    ~AddonSession(); // stop()
    AddonSession(const AddonSession&) = delete;
    AddonSession& operator=(const AddonSession&) = delete;

    // Binds the module with the host's own table, unless it is bound already,
    // and runs the three entry points. False when the add-on did not come up
    // (binding refused, CheckEnvironment answered 0 or Initialize an error);
    // it is then already unloaded.
    bool start();
    // FreeData unless it has run, unbind, unload; once.
    void stop();
    bool running() const { return module != nullptr && initialized; }

    // The steps of start(), each on its own and none skipped or undone when
    // another fails; they need the module still loaded. A table of the
    // caller's own stands in for the host's where a test changes a slot.
    bool bind(const API_HostFunctionTable& table);
    API_AddonType checkEnvironment();
    GSErrCode registerInterface();
    GSErrCode initialize();
    GSErrCode freeData();

    API_AddonType checkEnvironmentAnswer() const { return addonType; }
    GSErrCode registerInterfaceAnswer() const { return registerResult; }
    GSErrCode initializeAnswer() const { return initializeResult; }
    const API_EnvirParams& environment() const { return envir; }

private:
    void unload();

    Host& host;
    std::unique_ptr<AddonModule> module;
    std::string bundlePath;
    bool bound = false;
    bool initialized = false;
    API_EnvirParams envir;
    API_AddonType addonType = APIAddon_Unknown;
    GSErrCode registerResult = APIERR_GENERAL;
    GSErrCode initializeResult = APIERR_GENERAL;
};

// The folder of the bundle that holds a module: <bundle>/Contents/MacOS/<module>
// gives <bundle>; a module outside such a layout gives its own folder.
std::string bundleOfModule(const std::string& modulePath);

} // namespace hostsim

#endif
