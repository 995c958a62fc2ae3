/*
 * Binds the add-on's library into this process through the host base class, installs the import
 * and count command handlers that the link's requests are dispatched to, and clears the record of
 * command runs. resetLinkState puts the link's shared globals back to their after-load values, so
 * each test starts from the same state whatever the previous one left.
 */
#include "InProcessHost.h"

#include <stdexcept>

#include "AddOnCommands.h"
#include "Globals.h"
#include "ImportDoubles.h"
#include "InstallPlace.h"

namespace linktest {

std::string addOnBundlePath() {
    std::string folder;
    // Throws rather than going on with an empty folder, which would give a bundle path rooted at
    // "/Add-Ons".
    if (!getArchiCadFolder(folder)) {
        throw std::runtime_error("no ArchiCAD folder for this test");
    }
    return folder + "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle";
}

InProcessHost::InProcessHost() : testsupport::AddonLibraryHost(addOnBundlePath()) {
    // Initialize's part that the link relies on.
    ACAPI_Install_ModulCommandHandler(importCommandID, addOnCommandVersion, Create_Import_Handler);
    ACAPI_Install_ModulCommandHandler(countCommandID, addOnCommandVersion, Create_Count_Handler);
    clearCommandRuns();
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
    // takeOldest is called until it answers something false, which drops every import queued by an
    // earlier test.
    while (importQueue.takeOldest()) {
    }
}

} // namespace linktest
