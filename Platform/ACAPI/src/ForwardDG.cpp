// The dialog manager's calls. The palette's resource is looked up here, so
// the host receives its title and item texts.
#include <vector>

#include "Binding.hpp"
#include "DG.h"

using ACAPI::ForwardOr;
using ACAPI::ForwardVoid;

// Builds the palette from the DIALOG entries of the add-on's own resource file. The host gets
// index 0 as the title and indices 1.. as item texts in order; an index that no line gave becomes
// an empty text. Answers 0 when no table is bound, the slot is empty, dialResModule is not
// OwnResModule, the resources did not load, or there is no entry for resId. The icon module is
// ignored.
short DGCreateDockablePalette(GSResModule dialResModule, short resId, GSResModule /*dialIconResModule*/,
                              DGDialCallBack dCallBack, DGUserData userData, const GS::Guid& guid) {
    const std::shared_ptr<const ACAPI::Binding> binding = ACAPI::CurrentBinding();
    if (binding == nullptr || binding->table.dgCreateDockablePalette == nullptr)
        return 0;
    std::vector<std::string> strings;
    if (dialResModule != ACAPI::OwnResModule || !binding->resourcesLoaded ||
        !binding->resources.GetDialog(resId, strings))
        return 0;
    API_HostDialogResource dialog;
    dialog.resID = resId;
    // GetDialog answered true, so strings has at least one element, and [0] exists even when no
    // title line was given.
    dialog.title = GS::UniString::FromUTF8(strings[0]);
    for (size_t item = 1; item < strings.size(); ++item)
        dialog.itemTexts.Push(GS::UniString::FromUTF8(strings[item]));
    return binding->table.dgCreateDockablePalette(dialog, dCallBack, userData, guid);
}

void DGDestroyPalette(short dialID) {
    ForwardVoid(&API_HostFunctionTable::dgDestroyPalette, dialID);
}

bool DGIsDialogOpen(short dialID) {
    return ForwardOr(false, &API_HostFunctionTable::dgIsDialogOpen, dialID);
}

void DGShowModelessDialog(short dialID, short refDialID) {
    ForwardVoid(&API_HostFunctionTable::dgShowModelessDialog, dialID, refDialID);
}

void DGSetFocus(short dialID, short item) {
    ForwardVoid(&API_HostFunctionTable::dgSetFocus, dialID, item);
}

void DGBeginProcessEvents(short dialID) {
    ForwardVoid(&API_HostFunctionTable::dgBeginProcessEvents, dialID);
}

void DGBeginMoveGrowItems(short dialID) {
    ForwardVoid(&API_HostFunctionTable::dgBeginMoveGrowItems, dialID);
}

void DGEndMoveGrowItems(short dialID) {
    ForwardVoid(&API_HostFunctionTable::dgEndMoveGrowItems, dialID);
}

short DGAlert(short alertType, const GS::UniString& title, const GS::UniString& largeText,
              const GS::UniString& smallText, const GS::UniString& button1Text,
              const GS::UniString& button2Text, const GS::UniString& button3Text) {
    // The explicit short makes the fallback's type match this function's result; a bare 0 would
    // deduce int.
    return ForwardOr<short>(0, &API_HostFunctionTable::dgAlert, alertType, title, largeText, smallText,
                            button1Text, button2Text, button3Text);
}
