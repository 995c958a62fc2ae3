// The add-on's dockable palette: its creation, the dialog manager's messages and the host's
// control messages.
#ifndef KU_IMPORTER_PALETTE_H
#define KU_IMPORTER_PALETTE_H

#include "ACAPinc.h"
#include "DG.h"

// Shows the open palette again, or creates it when none is open.
void showPalette();

// The dialog manager's messages to the palette: answers -1 for a click on the close box, which
// lets the palette close, and 0 otherwise.
short CntlDlgCallBack(short message, short dialID, short item, DGUserData userData, DGMessageData msgData);

// The host's control messages to the registered palette: nothing to do, no error.
GSErrCode __ACENV_CALL PaletteAPIControlCallBack(Int32 referenceID, API_PaletteMessageID messageID,
                                                 GS::IntPtr param);

#endif
