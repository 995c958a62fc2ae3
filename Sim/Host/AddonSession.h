// One add-on's life in the host: bound, its entry points run in the host's
// order (CheckEnvironment, RegisterInterface, Initialize), and at the end
// FreeData, unbinding and unloading.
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

    // Binds the module and runs the three entry points. False when the add-on
    // did not come up (binding refused, CheckEnvironment answered 0 or
    // Initialize an error); it is then already unloaded.
    bool start();
    // FreeData, unbind, unload; once.
    void stop();
    bool running() const { return module != nullptr && initialized; }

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
