// The host's dialog manager, as far as the add-on uses it. Calls forward to
// the host through the add-on library's function table; where the host left
// a slot empty they do nothing and answer 0 / false.
#ifndef DG_DG_H
#define DG_DG_H

#include "Definitions.hpp"
#include "Guid.hpp"
#include "UniString.hpp"

typedef GS::IntPtr DGUserData;
typedef GS::IntPtr DGMessageData;

// A dialog's callback: answers 0, or for DG_MSG_CLICK on DG_CLOSEBOX -1 to let
// the dialog close.
typedef short (*DGDialCallBack)(short message, short dialID, short item, DGUserData userData,
                                DGMessageData msgData);

// Message numbers.
constexpr short DG_MSG_INIT = 1;  // the dialog was built
constexpr short DG_MSG_CLOSE = 3; // the dialog is closing
constexpr short DG_MSG_CLICK = 4; // item was clicked
constexpr short DG_MSG_GROW = 12; // the dialog was resized

constexpr short DG_CLOSEBOX = -1; // the item of the close box
constexpr short DG_NO_ITEM = -1;  // DGSetFocus: focus on no item

// Alert kinds of DGAlert.
constexpr short DG_ERROR = -1;
constexpr short DG_WARNING = -2;
constexpr short DG_INFORMATION = -3;

// Creates the dockable palette resId of dialResModule (its title and item
// texts come from the add-on's resource file). Answers the dialog's
// identifier, 0 when it could not be made.
short DGCreateDockablePalette(GSResModule dialResModule, short resId, GSResModule dialIconResModule,
                              DGDialCallBack dCallBack, DGUserData userData, const GS::Guid& guid);
void DGDestroyPalette(short dialID);
bool DGIsDialogOpen(short dialID);
void DGShowModelessDialog(short dialID, short refDialID);
void DGSetFocus(short dialID, short item);
void DGBeginProcessEvents(short dialID);
void DGBeginMoveGrowItems(short dialID);
void DGEndMoveGrowItems(short dialID);

// A modal alert; answers the button pressed (1..3), 0 when none.
short DGAlert(short alertType, const GS::UniString& title, const GS::UniString& largeText,
              const GS::UniString& smallText, const GS::UniString& button1Text,
              const GS::UniString& button2Text = GS::UniString(),
              const GS::UniString& button3Text = GS::UniString());

#endif
