#include "Palette.h"

#include "Globals.h"
#include "LinkThreads.h"
#include "ProductPage.h"
#include "ShellResources.h"
#include "ShellState.h"
#include "TickAndPing.h"
#include "ViewerLaunch.h"
#include "ViewerStop.h"
#include "WssConnection.hpp"

namespace {

// The palette stays enabled in every kind of window but the detail drawing.
constexpr GSFlags paletteControlFlags = API_PalEnabled_FloorPlan | API_PalEnabled_Section |
                                        API_PalEnabled_3D | API_PalEnabled_Worksheet | API_PalEnabled_Layout |
                                        API_PalEnabled_DocumentFrom3D | API_PalEnabled_Elevation |
                                        API_PalEnabled_InteriorElevation;
static_assert(paletteControlFlags == 503, "the palette's control flags");
constexpr int normalClosure = 1000;

void onInit(short dialID) {
    DGSetFocus(dialID, DG_NO_ITEM);
    if (ACAPI_RegisterModelessWindow(dialID, PaletteAPIControlCallBack, paletteControlFlags, APINULLGuid) !=
        NoError) {
        DBPrintf("ACAPI_RegisterModelessWindow failed\n");
    }
}

// Ends a kept link with a close frame. Taking the link in one step keeps the network thread's
// error handler from reconnecting the link that is being closed here, and lets go of the
// connection before its close frame goes, so that the service's answer to it is no news.
void closeKeptLink() {
    std::shared_ptr<SimpleWeb::WssConnection> connection;
    if (!letGoOfKeptLink(connection)) {
        return;
    }
    wakeTickAndPing();
    if (connection) {
        connection->send_close(normalClosure);
    }
    // Returns at once: the network thread delivers what was queued before the close frame, then
    // the frame, and ends the connection once the service has answered it, or after the client's
    // close time-out.
    stopClient();
}

void onClose() {
    closeKeptLink();
    ACAPI_UnregisterModelessWindow(myDialID);
    stopRunningViewer();
    myDialID = 0;
}

short onClick(short item) {
    switch (item) {
    case DG_CLOSEBOX:
        return -1;
    case viewerItem:
        openWebView(searchMode);
        break;
    case productPageItem:
        openURL(productInformationPage());
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

void showPalette() {
    if (myDialID == 0 || !DGIsDialogOpen(myDialID)) {
        const GSResModule resources = ACAPI_GetOwnResModule();
        myDialID =
            DGCreateDockablePalette(resources, paletteDialogID, resources, CntlDlgCallBack, 0, dialogGUID);
    }
    DGBeginProcessEvents(myDialID);
    DGShowModelessDialog(myDialID, 0);
}

short CntlDlgCallBack(short message, short dialID, short item, DGUserData /*userData*/,
                      DGMessageData /*msgData*/) {
    switch (message) {
    case DG_MSG_INIT:
        onInit(dialID);
        break;
    case DG_MSG_CLOSE:
        onClose();
        break;
    case DG_MSG_CLICK:
        return onClick(item);
    case DG_MSG_GROW:
        // The palette's items keep their places and sizes.
        DGBeginMoveGrowItems(dialID);
        DGEndMoveGrowItems(dialID);
        break;
    default:
        break;
    }
    return 0;
}

GSErrCode __ACENV_CALL PaletteAPIControlCallBack(Int32 /*referenceID*/, API_PaletteMessageID /*messageID*/,
                                                 GS::IntPtr /*param*/) {
    return NoError;
}
