// The dialog manager: the add-on's dockable palette, and alerts. Calls that
// only change how a dialog looks are recorded as "[dg]" lines.
#include "ApiCall.h"
#include "ApiSlots.h"
#include "Texts.h"

namespace hostsim {
namespace api {
namespace {

// The line is the call name, a space, the dialog id, then more, which callers begin with a space.
// For example ("DGSetFocus", 5, " 2") gives "DGSetFocus 5 2".
void record(Host& host, const std::string& call, short dialID, const std::string& more = std::string()) {
    host.reports().add(ReportKind::Dialog, call + " " + std::to_string(dialID) + more);
}

// The host of a dialog call, or null when none may serve it.
Host* dialogHost() {
    Host* host = Host::current();
    // The void dialog calls use this instead of ApiCall. With no current host, or off the main
    // thread, they do nothing at all, not even write a report line.
    return host != nullptr && host->isMainThread() ? host : nullptr;
}

} // namespace

// Returns 0 and creates nothing when the call is refused or the callback is null. The palette
// keeps UTF-8 copies of the title and item texts, and its id comes from the host's palette set.
// The report line carries the resource id, the quoted title and the guid. DG_MSG_INIT is then sent
// through the host before the id is returned.
short dgCreateDockablePalette(const API_HostDialogResource& dialog, DGDialCallBack dCallBack,
                              DGUserData userData, const GS::Guid& guid) {
    const ApiCall call("DGCreateDockablePalette");
    if (call.status() != NoError || dCallBack == nullptr) {
        return 0;
    }
    Palette palette;
    palette.resID = dialog.resID;
    palette.title = utf8(dialog.title);
    for (const GS::UniString& text : dialog.itemTexts) {
        palette.items.push_back(utf8(text));
    }
    palette.callback = dCallBack;
    palette.userData = userData;
    palette.guid = guid;
    Host& host = call.host();
    const short dialID = host.palettes().create(palette);
    record(host, "DGCreateDockablePalette", dialID,
           " " + std::to_string(dialog.resID) + " \"" + palette.title + "\" " + utf8(guid.ToUniString()));
    host.sendPaletteMessage(dialID, DG_MSG_INIT, 0);
    return dialID;
}

void dgDestroyPalette(short dialID) {
    Host* host = dialogHost();
    if (host != nullptr) {
        // The line is written before removal, so it appears even when no palette has this id.
        record(*host, "DGDestroyPalette", dialID);
        host->palettes().remove(dialID);
    }
}

// False both when the call is refused and when no palette has this id, so false alone does not
// tell which.
bool dgIsDialogOpen(short dialID) {
    const ApiCall call("DGIsDialogOpen");
    return call.status() == NoError && call.host().palettes().find(dialID) != nullptr;
}

void dgShowModelessDialog(short dialID, short refDialID) {
    Host* host = dialogHost();
    if (host != nullptr) {
        // Every id is reported, but only an existing palette is marked shown. refDialID only goes
        // into the report.
        record(*host, "DGShowModelessDialog", dialID, " " + std::to_string(refDialID));
        if (Palette* palette = host->palettes().find(dialID)) {
            palette->shown = true;
        }
    }
}

void dgSetFocus(short dialID, short item) {
    // Only writes a report line; no focus state is kept.
    if (Host* host = dialogHost()) {
        record(*host, "DGSetFocus", dialID, " " + std::to_string(item));
    }
}

void dgBeginProcessEvents(short dialID) {
    // This call and the two move-grow calls below only write a report line; they change no palette
    // state.
    if (Host* host = dialogHost()) {
        record(*host, "DGBeginProcessEvents", dialID);
    }
}

void dgBeginMoveGrowItems(short dialID) {
    if (Host* host = dialogHost()) {
        record(*host, "DGBeginMoveGrowItems", dialID);
    }
}

void dgEndMoveGrowItems(short dialID) {
    if (Host* host = dialogHost()) {
        record(*host, "DGEndMoveGrowItems", dialID);
    }
}

short dgAlert(short alertType, const GS::UniString& title, const GS::UniString& largeText,
              const GS::UniString& smallText, const GS::UniString& button1Text,
              const GS::UniString& button2Text, const GS::UniString& button3Text) {
    // Returns 0 when the call is refused.
    const ApiCall call("DGAlert", CallThread::Any);
    if (call.status() != NoError) {
        return 0;
    }
    // The Alert report line is "title: large", with " | small" appended only when smallText is not
    // empty. The alert list separately gets the type, all three texts and the three button labels.
    std::string text = utf8(title) + ": " + utf8(largeText);
    if (!smallText.IsEmpty()) {
        text += " | " + utf8(smallText);
    }
    call.host().reports().add(ReportKind::Alert, text);
    call.host().alerts().add({alertType,
                              utf8(title),
                              utf8(largeText),
                              utf8(smallText),
                              {utf8(button1Text), utf8(button2Text), utf8(button3Text)}});
    // Nobody is there to press a button: the alert answers its first one.
    return 1;
}

} // namespace api
} // namespace hostsim
