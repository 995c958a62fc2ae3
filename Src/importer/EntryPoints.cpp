// The add-on's entry points, which the host calls on its main thread: when it checks, registers,
// initialises and unloads the add-on.
#include "ACAPinc.h"
#include "AddOnCommands.h"
#include "DG.h"
#include "Globals.h"
#include "LinkThreads.h"
#include "MenuCommand.h"
#include "ShellResources.h"
#include "ShellState.h"
#include "ViewerStop.h"

namespace {

// A supported service that no handler answers; the host only sees that the add-on offers it.
constexpr GSType abcdService = 0x41424344; // 'ABCD'
constexpr Int32 abcdVersion = 4;
constexpr GSFlags addOnMenuFlags = MenuFlag_SeparatorBefore;

} // namespace

API_AddonType __ACDLL_CALL CheckEnvironment(API_EnvirParams* envir) {
    const GSResModule resources = ACAPI_GetOwnResModule();
    RSGetIndString_ParamAdapter(&envir->addOnInfo.name, addOnStringsID, 1, resources);
    RSGetIndString_ParamAdapter(&envir->addOnInfo.description, addOnStringsID, 2, resources);
    return ACAPI_Register_SupportedService(abcdService, abcdVersion) == NoError ? APIAddon_Normal
                                                                                : APIAddon_Unknown;
}

GSErrCode __ACDLL_CALL RegisterInterface(void) {
    ACAPI_Register_SupportedService(importCommandID, addOnCommandVersion);
    ACAPI_Register_SupportedService(countCommandID, addOnCommandVersion);
    return ACAPI_Register_Menu(addOnMenuID, 0, MenuCode_UserDef, addOnMenuFlags);
}

GSErrCode __ACENV_CALL Initialize(void) {
    ACAPI_KeepInMemory(true);
    // Without both commands the add-on could not serve the web service's requests: it stops here,
    // with neither its menu nor its tick thread, and tells the host why.
    GSErrCode err =
        ACAPI_Install_ModulCommandHandler(importCommandID, addOnCommandVersion, Create_Import_Handler);
    if (err != NoError) {
        return err;
    }
    err = ACAPI_Install_ModulCommandHandler(countCommandID, addOnCommandVersion, Create_Count_Handler);
    if (err != NoError) {
        return err;
    }
    err = ACAPI_Install_MenuHandler(addOnMenuID, MenuCommandHandler);
    // The counter starts at 0 as at load. A host may keep the add-on's code, and with it the 50
    // by which the last FreeData ended the tick thread, loaded from one load to the next.
    timerCount.store(0);
    startTickThread();
    return err;
}

GSErrCode __ACENV_CALL FreeData(void) {
    // Returns once no thread of the add-on runs any more, a waiting reconnection included: the
    // host unloads the add-on's code next.
    stopLinkThreads();
    ACAPI_UnregisterModelessWindow(myDialID);
    DGDestroyPalette(myDialID);
    stopRunningViewer();
    myDialID = 0;
    return NoError;
}
