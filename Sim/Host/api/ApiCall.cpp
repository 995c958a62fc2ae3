#include "ApiCall.h"

namespace hostsim {
namespace api {

ApiCall::ApiCall(const char* function, CallThread thread) : serving(Host::current()), name(function) {
    if (serving == nullptr) {
        callStatus = APIERR_GENERAL;
        return;
    }
    callStatus = serving->faults().find(function);
    if (callStatus == NoError && thread == CallThread::Main && !serving->isMainThread()) {
        // The project is the main thread's alone; a call from elsewhere is refused, not raced.
        serving->reports().add(ReportKind::Host,
                               std::string(function) + " refused: called outside the main thread");
        callStatus = APIERR_GENERAL;
    }
}

GSErrCode ApiCall::requireStep() const {
    if (serving->undoStack().inStep()) {
        return NoError;
    }
    serving->reports().add(ReportKind::Host,
                           std::string(name) + " refused: the project changes only inside an undoable step");
    return APIERR_NEEDSUNDOSCOPE;
}

} // namespace api
} // namespace hostsim
