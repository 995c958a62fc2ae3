// Registration, installation, commands, undoable steps and palettes.
#include <vector>

#include "Binding.hpp"

using ACAPI::Forward;

namespace {

// The host must know which add-on registers: answers the slot's result with
// the add-on's own module identifier, APIERR_GENERAL when the resource file
// gave none.
template <typename Slot, typename... Args>
GSErrCode ForwardAsOwner(Slot API_HostFunctionTable::*slot, Args&&... args) {
    const std::shared_ptr<const ACAPI::Binding> binding = ACAPI::CurrentBinding();
    if (binding == nullptr || binding->table.*slot == nullptr)
        return APIERR_NOTSUPPORTED;
    // owner is read only after OwnModuleID answered true, which sets it. Because of this order, a
    // missing table or slot answers APIERR_NOTSUPPORTED before a missing MDID answers
    // APIERR_GENERAL.
    API_ModulID owner;
    if (!ACAPI::OwnModuleID(*binding, owner))
        return APIERR_GENERAL;
    return (binding->table.*slot)(owner, std::forward<Args>(args)...);
}

} // namespace

// Answers OwnResModule (1) only when the resource file was loaded, and 0 otherwise, including when
// no table is bound. A file that loaded with no entries still counts.
GSResModule ACAPI_GetOwnResModule() {
    const std::shared_ptr<const ACAPI::Binding> binding = ACAPI::CurrentBinding();
    return binding != nullptr && binding->resourcesLoaded ? ACAPI::OwnResModule : 0;
}

GSErrCode ACAPI_KeepInMemory(bool keepInMemory) {
    return Forward(&API_HostFunctionTable::keepInMemory, keepInMemory);
}

GSErrCode ACAPI_Register_SupportedService(GSType cmdID, Int32 cmdVersion) {
    return ForwardAsOwner(&API_HostFunctionTable::registerSupportedService, cmdID, cmdVersion);
}

// Looks up the menu's MENU entries in the add-on's resource file and sends them together with the
// owner's module identifier. Without a loaded file, or without any MENU line for menuStrResID, it
// answers APIERR_BADID and the host is not asked.
GSErrCode ACAPI_Register_Menu(short menuStrResID, short promptStrResID, APIMenuCodeID menuPosCode,
                              GSFlags menuFlags) {
    const std::shared_ptr<const ACAPI::Binding> binding = ACAPI::CurrentBinding();
    if (binding == nullptr || binding->table.registerMenu == nullptr)
        return APIERR_NOTSUPPORTED;
    std::vector<std::string> strings;
    if (!binding->resourcesLoaded || !binding->resources.GetMenu(menuStrResID, strings))
        return APIERR_BADID;
    GS::Array<GS::UniString> menuStrings;
    // Every list position goes over, with index 0 as the title. A position that no line gave
    // becomes an empty string: MENU 5 0 and MENU 5 2 give the title, an empty string and item 2.
    for (const std::string& text : strings)
        menuStrings.Push(GS::UniString::FromUTF8(text));
    // ForwardAsOwner takes the binding again. If a new table was published in between, the strings
    // came from the older binding.
    return ForwardAsOwner(&API_HostFunctionTable::registerMenu, menuStrResID, promptStrResID, menuPosCode,
                          menuFlags, menuStrings);
}

GSErrCode ACAPI_Install_ModulCommandHandler(GSType cmdID, Int32 cmdVersion,
                                            APIModulCommandProc* handlerProc) {
    return ForwardAsOwner(&API_HostFunctionTable::installModulCommandHandler, cmdID, cmdVersion, handlerProc);
}

GSErrCode ACAPI_Install_MenuHandler(short menuStrResID, APIMenuCommandProc* handlerProc) {
    return ForwardAsOwner(&API_HostFunctionTable::installMenuHandler, menuStrResID, handlerProc);
}

// The caller passes the target module identifier here rather than taking it from the resource
// file, so this call and the next go through plain Forward.
GSErrCode ACAPI_Command_Test(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion) {
    return Forward(&API_HostFunctionTable::commandTest, mdid, cmdID, cmdVersion);
}

GSErrCode ACAPI_Command_CallFromEventLoop(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion,
                                          GSHandle paramsHandle, bool silentMode,
                                          APICommandCallBackProc* callbackProc) {
    return Forward(&API_HostFunctionTable::commandCallFromEventLoop, mdid, cmdID, cmdVersion, paramsHandle,
                   silentMode, callbackProc);
}

GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& undoString,
                                    const std::function<GSErrCode()>& command) {
    return Forward(&API_HostFunctionTable::callUndoableCommand, undoString, command);
}

GSErrCode ACAPI_RegisterModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* callBackProc,
                                       GSFlags controlFlags, const API_Guid& paletteGuid) {
    return Forward(&API_HostFunctionTable::registerModelessWindow, referenceID, callBackProc, controlFlags,
                   paletteGuid);
}

GSErrCode ACAPI_UnregisterModelessWindow(Int32 referenceID) {
    return Forward(&API_HostFunctionTable::unregisterModelessWindow, referenceID);
}
