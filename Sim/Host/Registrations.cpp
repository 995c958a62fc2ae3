/*
 * Keeps what add-ons registered, each member taking the one mutex so command lookups from other
 * threads see a consistent state. Command handlers live in a map keyed by developer ID, local ID,
 * command and version. commandHandler does an exact lookup there, and testCommand scans the map to
 * tell why a lookup would fail. Services, menus and windows are kept in vectors. The accessors
 * answer copies taken under the lock. clear resets every list, map and the keep flag together.
 */
#include "Registrations.h"

#include <algorithm>

#include "APIErrors.h"

namespace hostsim {

void Registrations::addService(const API_ModulID& owner, GSType command, Int32 version) {
    std::lock_guard<std::mutex> lock(mutex);
    // Duplicates are kept; nothing here checks for an earlier identical entry.
    serviceList.emplace_back(owner, command, version);
}

void Registrations::addMenu(const MenuRegistration& menu) {
    std::lock_guard<std::mutex> lock(mutex);
    menuList.push_back(menu);
}

void Registrations::installCommandHandler(const API_ModulID& owner, GSType command, Int32 version,
                                          APIModulCommandProc* handler) {
    std::lock_guard<std::mutex> lock(mutex);
    // A second install for the same key replaces the handler. Installing null keeps the key, which
    // testCommand counts as known but not usable.
    commandHandlers[CommandKey(owner.developerID, owner.localID, command, version)] = handler;
}

void Registrations::installMenuHandler(short menuResID, APIMenuCommandProc* handler) {
    std::lock_guard<std::mutex> lock(mutex);
    menuHandlers[menuResID] = handler;
}

void Registrations::setKeepInMemory(bool keepIt) {
    std::lock_guard<std::mutex> lock(mutex);
    keep = keepIt;
}

void Registrations::registerWindow(const ModelessWindow& window) {
    std::lock_guard<std::mutex> lock(mutex);
    // A window with a reference already listed replaces the earlier entry in place rather than
    // being added twice.
    for (ModelessWindow& existing : windowList) {
        if (existing.referenceID == window.referenceID) {
            existing = window;
            return;
        }
    }
    windowList.push_back(window);
}

bool Registrations::unregisterWindow(Int32 referenceID) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it =
        std::find_if(windowList.begin(), windowList.end(),
                     [referenceID](const ModelessWindow& w) { return w.referenceID == referenceID; });
    if (it == windowList.end()) {
        return false;
    }
    windowList.erase(it);
    return true;
}

// Scans every handler entry: the owner counts as known if any entry matches its two IDs, and the
// command if one matches that command too. Example: only version 1 installed, testing version 2
// answers APIERR_MODULCMDVERSNOTSUPPORTED.
GSErrCode Registrations::testCommand(const API_ModulID& owner, GSType command, Int32 version) const {
    std::lock_guard<std::mutex> lock(mutex);
    bool ownerKnown = false;
    bool commandKnown = false;
    for (const auto& entry : commandHandlers) {
        if (std::get<0>(entry.first) != owner.developerID || std::get<1>(entry.first) != owner.localID) {
            continue;
        }
        ownerKnown = true;
        if (std::get<2>(entry.first) == command) {
            commandKnown = true;
            // A null handler with the right version falls through, so the answer is
            // APIERR_MODULCMDVERSNOTSUPPORTED.
            if (std::get<3>(entry.first) == version && entry.second != nullptr) {
                return NoError;
            }
        }
    }
    if (!ownerKnown) {
        // Checked first because without the owner neither finer reason applies.
        return APIERR_MODULNOTINSTALLED;
    }
    return commandKnown ? APIERR_MODULCMDVERSNOTSUPPORTED : APIERR_MODULCMDNOTSUPPORTED;
}

APIModulCommandProc* Registrations::commandHandler(const API_ModulID& owner, GSType command,
                                                   Int32 version) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = commandHandlers.find(CommandKey(owner.developerID, owner.localID, command, version));
    return it == commandHandlers.end() ? nullptr : it->second;
}

APIMenuCommandProc* Registrations::menuHandler(short menuResID) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = menuHandlers.find(menuResID);
    return it == menuHandlers.end() ? nullptr : it->second;
}

bool Registrations::hasMenu(short menuResID) const {
    std::lock_guard<std::mutex> lock(mutex);
    return std::any_of(menuList.begin(), menuList.end(),
                       [menuResID](const MenuRegistration& menu) { return menu.menuResID == menuResID; });
}

bool Registrations::keepInMemory() const {
    std::lock_guard<std::mutex> lock(mutex);
    return keep;
}

std::vector<MenuRegistration> Registrations::menus() const {
    std::lock_guard<std::mutex> lock(mutex);
    // A copy, so callers can iterate without holding the mutex while registrations change.
    return menuList;
}

std::vector<std::tuple<API_ModulID, GSType, Int32>> Registrations::services() const {
    std::lock_guard<std::mutex> lock(mutex);
    return serviceList;
}

std::vector<ModelessWindow> Registrations::windows() const {
    std::lock_guard<std::mutex> lock(mutex);
    return windowList;
}

void Registrations::clear() {
    std::lock_guard<std::mutex> lock(mutex);
    serviceList.clear();
    menuList.clear();
    commandHandlers.clear();
    menuHandlers.clear();
    windowList.clear();
    // Reset with the lists so the next add-on starts from the default.
    keep = false;
}

} // namespace hostsim
