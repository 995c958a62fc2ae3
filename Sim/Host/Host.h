// The simulated host application: the open project with its undo steps, the
// main thread's event loop, what the add-on registered, the palettes, the
// reports, the settings a test can turn and fault injection. The API
// functions of the host's table (HostTable.h) serve the add-on from the host
// that is current; one host is current at a time, from its construction on.
#ifndef HOSTSIM_HOST_H
#define HOSTSIM_HOST_H

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AlertLog.h"
#include "EventLoop.h"
#include "Faults.h"
#include "Palettes.h"
#include "Registrations.h"
#include "Reports.h"
#include "UndoStack.h"
#include "model/GuidSource.h"
#include "model/Project.h"

namespace hostsim {

// The longest that the event loop runs for one runUntilIdle or runFor: a day.
constexpr double longestRunSeconds = 86400.0;

struct HostSettings {
    // The host's language code, as the application information gives it.
    std::string language = "INT";
    // What CC_Default stands for in the add-on's texts.
    GSCharCode defaultCharCode = CC_WestEuropean;
    // How many undoable steps the history keeps.
    std::size_t undoLevels = defaultUndoLevels;
};

class Host {
public:
    // The thread that makes the host is its main thread.
    explicit Host(const HostSettings& settings = HostSettings());
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host that serves API calls now; null when none.
    static Host* current();

    const std::string& language() const { return languageCode; }
    GSCharCode defaultCharCode() const { return charCode.load(); }
    void setDefaultCharCode(GSCharCode code) { charCode.store(code); }

    Project& project() { return openProject; }
    UndoStack& undoStack() { return steps; }
    EventLoop& eventLoop() { return loop; }
    Reports& reports() { return reportLog; }
    AlertLog& alerts() { return shownAlerts; }
    Faults& faults() { return injectedFaults; }
    Registrations& registrations() { return registered; }
    Palettes& palettes() { return dialogs; }
    GuidSource& guids() { return guidSource; }
    // Guids of the selected elements, in selection order.
    std::vector<API_Guid>& selection() { return selected; }

    // False for a name that is no API function of the host.
    bool injectFault(const std::string& name, GSErrCode code) { return injectedFaults.inject(name, code); }
    bool isMainThread() const { return std::this_thread::get_id() == mainThread; }

    // Runs a call into the add-on's code. An exception that leaves it is
    // reported in the report window and goes no further; answers false then.
    bool callAddOn(const std::string& where, const std::function<void()>& call);

    // Runs body as one undoable step (nested: part of the running one).
    GSErrCode runStep(const std::string& name, const std::function<GSErrCode()>& body);
    // Undoes the last kept step; false when there is none.
    bool undo() { return undoStep() == UndoStack::UndoResult::Undone; }
    UndoStack::UndoResult undoStep();

    // Any thread. Queues the add-on command for the main thread; its handler
    // runs there, then callback with the handler's result.
    GSErrCode postCommand(const API_ModulID& owner, GSType command, Int32 version, GSHandle params,
                          bool silentMode, APICommandCallBackProc* callback);
    // Main thread. Runs posted commands until none is pending, at most for
    // that long (bounded by longestRunSeconds); true when the loop went idle.
    bool runUntilIdle(double seconds);
    // Main thread. Runs posted commands as they come, for that long.
    void runFor(double seconds);

    // The user chooses an item of an add-on menu. APIERR_BADID when no
    // handler is installed for that menu; else the handler's answer
    // (APIERR_GENERAL when it threw).
    GSErrCode chooseMenu(short menuResID, Int32 itemIndex);

    // Sends a dialog-manager message to a palette and answers the callback's
    // answer (0 when it threw).
    short sendPaletteMessage(short dialID, short message, short item);
    // A click on an item of the palette opened last; a click that its
    // callback answers with non-zero closes the palette. False when none is open.
    bool clickPalette(short item);
    // Closes the palette opened last: the close message, then it is gone.
    // False when none is open.
    bool closePalette();
    void closePalette(short dialID);

private:
    void runPostedCommand(const API_ModulID& owner, GSType command, Int32 version, GSHandle& params,
                          bool silentMode, APICommandCallBackProc* callback);

    std::string languageCode;
    std::atomic<GSCharCode> charCode;
    std::thread::id mainThread;
    GuidSource guidSource;
    Project openProject;
    UndoStack steps;
    EventLoop loop;
    Reports reportLog;
    AlertLog shownAlerts;
    Faults injectedFaults;
    Registrations registered;
    Palettes dialogs;
    std::vector<API_Guid> selected;
    Host* previous = nullptr;
};

} // namespace hostsim

#endif
