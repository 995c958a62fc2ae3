// What add-ons registered and installed with the host: supported services,
// menus, command and menu handlers, modeless windows. Command handlers are
// looked up from any thread (ACAPI_Command_Test), so every member locks.
#ifndef HOSTSIM_REGISTRATIONS_H
#define HOSTSIM_REGISTRATIONS_H

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "APIdefs.h"

namespace hostsim {

struct MenuRegistration {
    API_ModulID owner = {0, 0};
    short menuResID = 0;
    short promptResID = 0;
    APIMenuCodeID position = MenuCode_UserDef;
    GSFlags flags = 0;
    std::vector<std::string> strings; // [0] the title, [n] item n (UTF-8)
};

struct ModelessWindow {
    Int32 referenceID = 0;
    APIPaletteControlCallBackProc* callback = nullptr;
    GSFlags controlFlags = 0;
    API_Guid guid = APINULLGuid;
};

class Registrations {
public:
    void addService(const API_ModulID& owner, GSType command, Int32 version);
    void addMenu(const MenuRegistration& menu);
    void installCommandHandler(const API_ModulID& owner, GSType command, Int32 version,
                               APIModulCommandProc* handler);
    void installMenuHandler(short menuResID, APIMenuCommandProc* handler);
    void setKeepInMemory(bool keep);
    void registerWindow(const ModelessWindow& window);
    // False when no window of that reference was registered.
    bool unregisterWindow(Int32 referenceID);

    // NoError when a handler is installed for exactly that add-on, command
    // and version; else the reason as the host's error code.
    GSErrCode testCommand(const API_ModulID& owner, GSType command, Int32 version) const;
    APIModulCommandProc* commandHandler(const API_ModulID& owner, GSType command, Int32 version) const;
    APIMenuCommandProc* menuHandler(short menuResID) const;
    bool hasMenu(short menuResID) const;

    bool keepInMemory() const;
    std::vector<MenuRegistration> menus() const;
    std::vector<std::tuple<API_ModulID, GSType, Int32>> services() const;
    std::vector<ModelessWindow> windows() const;

    // Forgets everything, as when the add-on is unloaded.
    void clear();

private:
    using CommandKey = std::tuple<UInt32, UInt32, GSType, Int32>;

    mutable std::mutex mutex;
    std::vector<std::tuple<API_ModulID, GSType, Int32>> serviceList;
    std::vector<MenuRegistration> menuList;
    std::map<CommandKey, APIModulCommandProc*> commandHandlers;
    std::map<short, APIMenuCommandProc*> menuHandlers;
    std::vector<ModelessWindow> windowList;
    bool keep = false;
};

} // namespace hostsim

#endif
