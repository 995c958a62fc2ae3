/*
 * Implements the simulated host. Constructing a host makes it the process-wide current one until
 * it is destroyed. Every call into add-on code goes through callAddOn, which turns an escaping
 * exception into a report and a false answer. A posted command is checked against the
 * registrations when it is posted, and its parameters are wrapped so they are released later. It
 * is then queued on the event loop and runs only when runUntilIdle or runFor drives that loop.
 * Menu choices and palette messages are looked up in the registrations and the palettes, then
 * dispatched the same guarded way.
 */
#include "Host.h"

#include <exception>
#include <memory>

#include "APIErrors.h"
#include "CommandNames.h"
#include "Memory.hpp"
#include "model/ProjectSeed.h"

namespace hostsim {
namespace {

// Read by Host::current. Each constructor swaps itself in and keeps the host it displaced, so
// hosts can nest.
std::atomic<Host*> currentHost{nullptr};

// The parameters handed over with a posted command belong to the host from
// then on: released after the command ran, or when it is dropped unrun.
struct OwnedHandle {
    explicit OwnedHandle(GSHandle handle) : handle(handle) {}
    // Runs when the last shared_ptr copy held by the queued lambda goes away: after the command
    // ran, or when the loop drops it unrun.
    ~OwnedHandle() { BMKillHandle(&handle); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    GSHandle handle;
};

EventLoop::Clock::time_point after(double seconds) {
    // Clamps to [0, longestRunSeconds]: -1 gives now, 100000 gives now plus 86400 seconds.
    const double bounded = seconds < 0.0 ? 0.0 : (seconds > longestRunSeconds ? longestRunSeconds : seconds);
    return EventLoop::Clock::now() +
           std::chrono::duration_cast<EventLoop::Clock::duration>(std::chrono::duration<double>(bounded));
}

} // namespace

Host::Host(const HostSettings& settings)
    : languageCode(settings.language), charCode(settings.defaultCharCode),
      mainThread(std::this_thread::get_id()), openProject(makeSeedProject(settings.language, guidSource)),
      steps(settings.undoLevels) {
    previous = currentHost.exchange(this);
}

Host::~Host() {
    Host* self = this;
    // Restores the previous host only while this one is still current. If a host made later is
    // still alive and current, it stays current.
    currentHost.compare_exchange_strong(self, previous);
}

Host* Host::current() {
    return currentHost.load();
}

bool Host::callAddOn(const std::string& where, const std::function<void()>& call) {
    // The boundary between the host and the add-on: whatever the add-on
    // throws ends here, reported, and the host goes on.
    try {
        call();
        return true;
    } catch (const std::exception& exception) {
        reportLog.add(ReportKind::Report,
                      "An exception left the add-on in " + where + ": " + exception.what());
    } catch (...) {
        reportLog.add(ReportKind::Report, "An exception of unknown type left the add-on in " + where);
    }
    return false;
}

GSErrCode Host::runStep(const std::string& name, const std::function<GSErrCode()>& body) {
    return steps.run(openProject, name, body);
}

UndoStack::UndoResult Host::undoStep() {
    return steps.undo(openProject);
}

GSErrCode Host::postCommand(const API_ModulID& owner, GSType command, Int32 version, GSHandle params,
                            bool silentMode, APICommandCallBackProc* callback) {
    // On a failed test nothing is queued and params is never wrapped, so this path does not
    // release it.
    const GSErrCode test = registered.testCommand(owner, command, version);
    if (test != NoError) {
        return test;
    }
    // Shared because std::function requires a copyable callable, and OwnedHandle cannot be copied.
    auto owned = std::make_shared<OwnedHandle>(params);
    loop.post([this, owner, command, version, owned, silentMode, callback] {
        runPostedCommand(owner, command, version, owned->handle, silentMode, callback);
    });
    return NoError;
}

void Host::runPostedCommand(const API_ModulID& owner, GSType command, Int32 version, GSHandle& params,
                            bool silentMode, APICommandCallBackProc* callback) {
    const std::string name = commandName(command, version);
    // Stays the answer when no handler is found at run time, for instance when the registrations
    // were cleared between posting and running.
    GSErrCode result = APIERR_MODULCMDNOTSUPPORTED;
    APIModulCommandProc* handler = registered.commandHandler(owner, command, version);
    if (handler != nullptr && !callAddOn("the handler of command " + name,
                                         [&] { result = handler(params, nullptr, silentMode); })) {
        // A throwing handler still lets the completion callback run, with APIERR_GENERAL as the
        // result.
        result = APIERR_GENERAL;
    }
    if (callback != nullptr) {
        // The callback gets the address of the owned handle, so a handle it replaces there is the
        // one the OwnedHandle destructor releases.
        callAddOn("the completion callback of command " + name, [&] { callback(&params, nullptr, result); });
    }
}

bool Host::runUntilIdle(double seconds) {
    return loop.runUntilIdle(after(seconds));
}

void Host::runFor(double seconds) {
    loop.runUntil(after(seconds));
}

GSErrCode Host::chooseMenu(short menuResID, Int32 itemIndex) {
    APIMenuCommandProc* handler = registered.menuHandler(menuResID);
    if (handler == nullptr) {
        return APIERR_BADID;
    }
    API_MenuParams params;
    params.menuItemRef.menuResID = menuResID;
    params.menuItemRef.itemIndex = itemIndex;
    GSErrCode result = NoError;
    if (!callAddOn("the menu handler of menu " + std::to_string(menuResID),
                   [&] { result = handler(&params); })) {
        result = APIERR_GENERAL;
    }
    return result;
}

short Host::sendPaletteMessage(short dialID, short message, short item) {
    Palette* palette = dialogs.find(dialID);
    if (palette == nullptr || palette->callback == nullptr) {
        return 0;
    }
    // Copied before the call because the callback may change the palettes, which can move or erase
    // the element that palette points to.
    const DGDialCallBack callback = palette->callback;
    const DGUserData userData = palette->userData;
    short answer = 0;
    callAddOn("the palette callback (message " + std::to_string(message) + ")",
              [&] { answer = callback(message, dialID, item, userData, 0); });
    return answer;
}

bool Host::clickPalette(short item) {
    Palette* palette = dialogs.latest();
    if (palette == nullptr) {
        return false;
    }
    const short dialID = palette->id;
    // A close also sends DG_MSG_CLOSE to the same callback before the palette is removed.
    if (sendPaletteMessage(dialID, DG_MSG_CLICK, item) != 0) {
        closePalette(dialID);
    }
    return true;
}

bool Host::closePalette() {
    Palette* palette = dialogs.latest();
    if (palette == nullptr) {
        return false;
    }
    closePalette(palette->id);
    return true;
}

void Host::closePalette(short dialID) {
    // The message goes first, while find can still locate the palette and reach its callback.
    sendPaletteMessage(dialID, DG_MSG_CLOSE, 0);
    dialogs.remove(dialID);
}

} // namespace hostsim
