#include "AddonSession.h"

#include "FunctionTable.h"

namespace hostsim {
namespace {

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string bundleOfModule(const std::string& modulePath) {
    std::string folder = parentOf(modulePath);
    if (endsWith(folder, "/Contents/MacOS")) {
        return parentOf(parentOf(folder));
    }
    return folder;
}

AddonSession::AddonSession(Host& host, std::unique_ptr<AddonModule> module, std::string bundlePath)
    : host(host), module(std::move(module)), bundlePath(std::move(bundlePath)) {
    envir.serverInfo.mainVersion = 23;
    envir.serverInfo.releaseVersion = 0;
}

AddonSession::~AddonSession() {
    stop();
}

bool AddonSession::start() {
    if (module == nullptr) {
        return false;
    }
    if (!bound && !bind(makeFunctionTable(bundlePath.c_str()))) {
        unload();
        return false;
    }
    if (checkEnvironment() == APIAddon_Unknown) {
        // The add-on does not want to be loaded: unloaded without FreeData, as it never initialised.
        unload();
        return false;
    }
    registerInterface();
    if (initialize() != NoError) {
        // An add-on that failed to initialise is unloaded; FreeData first, so
        // that whatever it did start is stopped before its code goes away.
        stop();
        return false;
    }
    return true;
}

void AddonSession::stop() {
    if (module == nullptr) {
        return;
    }
    if (initialized) {
        freeData();
    }
    unload();
}

bool AddonSession::bind(const API_HostFunctionTable& table) {
    const GSErrCode bindResult = module->bind(table);
    if (bindResult != NoError) {
        host.reports().add(ReportKind::Host,
                           "the add-on refused the host's table: " + std::to_string(bindResult));
        return false;
    }
    bound = true;
    return true;
}

API_AddonType AddonSession::checkEnvironment() {
    // An exception counts as the add-on's "no".
    addonType = APIAddon_Unknown;
    host.callAddOn("CheckEnvironment", [&] { addonType = module->entries().checkEnvironment(&envir); });
    host.reports().add(ReportKind::Host, "CheckEnvironment answered " + std::to_string(addonType));
    return addonType;
}

GSErrCode AddonSession::registerInterface() {
    if (!host.callAddOn("RegisterInterface",
                        [&] { registerResult = module->entries().registerInterface(); })) {
        registerResult = APIERR_GENERAL;
    }
    host.reports().add(ReportKind::Host, "RegisterInterface answered " + std::to_string(registerResult));
    return registerResult;
}

GSErrCode AddonSession::initialize() {
    // Whatever Initialize answers, it may have started something that only FreeData stops.
    initialized = true;
    if (!host.callAddOn("Initialize", [&] { initializeResult = module->entries().initialize(); })) {
        initializeResult = APIERR_GENERAL;
    }
    host.reports().add(ReportKind::Host, "Initialize answered " + std::to_string(initializeResult));
    return initializeResult;
}

GSErrCode AddonSession::freeData() {
    initialized = false;
    GSErrCode freeResult = APIERR_GENERAL;
    host.callAddOn("FreeData", [&] { freeResult = module->entries().freeData(); });
    host.reports().add(ReportKind::Host, "FreeData answered " + std::to_string(freeResult));
    return freeResult;
}

void AddonSession::unload() {
    // Commands of this add-on that are still queued can no longer run.
    const std::size_t dropped = host.eventLoop().discard();
    if (dropped > 0) {
        host.reports().add(ReportKind::Host,
                           std::to_string(dropped) + " posted command(s) dropped at unload");
    }
    if (bound) {
        module->unbind();
        bound = false;
    }
    // Nothing may call into the add-on's code once it is gone.
    host.registrations().clear();
    if (!host.palettes().all().empty()) {
        host.reports().add(ReportKind::Host, "palette(s) of the add-on closed at unload");
        host.palettes().clear();
    }
    module.reset();
    host.reports().flush();
}

} // namespace hostsim
