#include "InProcessHost.h"

#include <stdexcept>

#include "AddOnCommands.h"
#include "FunctionTable.h"
#include "Globals.h"
#include "ImportDoubles.h"
#include "InstallPlace.h"

namespace linktest {

std::string addOnBundlePath() {
    std::string folder;
    if (!getArchiCadFolder(folder)) {
        throw std::runtime_error("no ArchiCAD folder for this test");
    }
    return folder + "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle";
}

InProcessHost::InProcessHost()
    : bundle(addOnBundlePath()),
      module(hostsim::AddonModule::linked(GetExportedFuncAddrs, SetImportedFuncAddrs)) {
    if (module->bind(hostsim::makeFunctionTable(bundle.c_str())) != NoError) {
        throw std::runtime_error("the add-on library did not bind");
    }
    // Initialize's part that the link relies on.
    ACAPI_Install_ModulCommandHandler(importCommandID, addOnCommandVersion, Create_Import_Handler);
    ACAPI_Install_ModulCommandHandler(countCommandID, addOnCommandVersion, Create_Count_Handler);
    clearCommandRuns();
}

InProcessHost::~InProcessHost() {
    module->unbind();
}

std::vector<std::string> InProcessHost::texts(hostsim::ReportKind kind) {
    return simulated.reports().texts(kind);
}

std::size_t InProcessHost::count(hostsim::ReportKind kind, const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : texts(kind)) {
        n += line == text ? 1 : 0;
    }
    return n;
}

void resetLinkState(const std::string& token) {
    {
        std::lock_guard<std::mutex> lock(mu);
        uuidStr = std::make_shared<std::string>(token);
    }
    first.store(true);
    veryFirst.store(false);
    runPingThread.store(false);
    timerCount.store(0);
    globalConnection.store(nullptr);
    currentElementData.store(std::make_shared<const std::string>());
    while (importQueue.takeOldest()) {
    }
}

} // namespace linktest
