// Registration of the add-on's services and menus, installation of its
// handlers, and its modeless windows.
#include "ApiCall.h"
#include "ApiSlots.h"
#include "CommandNames.h"
#include "Texts.h"

namespace hostsim {
namespace api {

// Each slot first builds an ApiCall under its API name and answers that call's status when it is
// not NoError, so a refused call wins over any parameter check below and registers nothing.
GSErrCode keepInMemory(bool keep) {
    const ApiCall call("ACAPI_KeepInMemory");
    if (call.status() != NoError) {
        return call.status();
    }
    call.host().registrations().setKeepInMemory(keep);
    return NoError;
}

// Records the owner's service under cmdID and cmdVersion, then adds a Host report naming the
// command.
GSErrCode registerSupportedService(const API_ModulID& owner, GSType cmdID, Int32 cmdVersion) {
    const ApiCall call("ACAPI_Register_SupportedService");
    if (call.status() != NoError) {
        return call.status();
    }
    call.host().registrations().addService(owner, cmdID, cmdVersion);
    call.host().reports().add(ReportKind::Host, "supported service " + commandName(cmdID, cmdVersion));
    return NoError;
}

// Copies the position code, flags and both resource IDs into a MenuRegistration, stores each
// string as UTF-8 and reports the menu by ID and title.
GSErrCode registerMenu(const API_ModulID& owner, short menuStrResID, short promptStrResID,
                       APIMenuCodeID menuPosCode, GSFlags menuFlags,
                       const GS::Array<GS::UniString>& menuStrings) {
    const ApiCall call("ACAPI_Register_Menu");
    if (call.status() != NoError) {
        return call.status();
    }
    // For example, {"Tools", "Export"} passes, while {"Tools"} alone answers APIERR_BADPARS with
    // nothing stored.
    if (menuStrings.GetSize() < 2) {
        return APIERR_BADPARS; // a menu needs a title and at least one item
    }
    MenuRegistration menu;
    menu.owner = owner;
    menu.menuResID = menuStrResID;
    menu.promptResID = promptStrResID;
    menu.position = menuPosCode;
    menu.flags = menuFlags;
    for (const GS::UniString& text : menuStrings) {
        menu.strings.push_back(utf8(text));
    }
    call.host().registrations().addMenu(menu);
    // menu.strings[0] is the title, which the size check above guarantees is present.
    call.host().reports().add(ReportKind::Host,
                              "menu " + std::to_string(menuStrResID) + " \"" + menu.strings[0] + "\"");
    return NoError;
}

// A null handler answers APIERR_BADPARS before anything is installed.
GSErrCode installModulCommandHandler(const API_ModulID& owner, GSType cmdID, Int32 cmdVersion,
                                     APIModulCommandProc* handlerProc) {
    const ApiCall call("ACAPI_Install_ModulCommandHandler");
    if (call.status() != NoError) {
        return call.status();
    }
    if (handlerProc == nullptr) {
        return APIERR_BADPARS;
    }
    call.host().registrations().installCommandHandler(owner, cmdID, cmdVersion, handlerProc);
    return NoError;
}

// owner is not used: the handler is filed under menuStrResID alone.
GSErrCode installMenuHandler(const API_ModulID& /*owner*/, short menuStrResID,
                             APIMenuCommandProc* handlerProc) {
    const ApiCall call("ACAPI_Install_MenuHandler");
    if (call.status() != NoError) {
        return call.status();
    }
    if (handlerProc == nullptr) {
        return APIERR_BADPARS;
    }
    // registerMenu must already have run for this resource ID; installing a handler first answers
    // APIERR_BADID.
    if (!call.host().registrations().hasMenu(menuStrResID)) {
        return APIERR_BADID; // a handler for a menu that was never registered
    }
    call.host().registrations().installMenuHandler(menuStrResID, handlerProc);
    return NoError;
}

// Stores the reference ID, callback, flags and palette GUID together as one ModelessWindow; a null
// callback is refused with APIERR_BADPARS.
GSErrCode registerModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* callBackProc,
                                 GSFlags controlFlags, const API_Guid& paletteGuid) {
    const ApiCall call("ACAPI_RegisterModelessWindow");
    if (call.status() != NoError) {
        return call.status();
    }
    if (callBackProc == nullptr) {
        return APIERR_BADPARS;
    }
    call.host().registrations().registerWindow(
        ModelessWindow{referenceID, callBackProc, controlFlags, paletteGuid});
    return NoError;
}

GSErrCode unregisterModelessWindow(Int32 referenceID) {
    const ApiCall call("ACAPI_UnregisterModelessWindow");
    if (call.status() != NoError) {
        return call.status();
    }
    // An ID the registrations do not hold answers APIERR_BADID.
    return call.host().registrations().unregisterWindow(referenceID) ? NoError : APIERR_BADID;
}

} // namespace api
} // namespace hostsim
