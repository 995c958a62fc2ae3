// Debug output, the report window and the default character code: the slots
// that any thread may call.
#include "ApiCall.h"
#include "ApiSlots.h"

namespace hostsim {
namespace api {

void debugOutput(const char* text) {
    Host* host = Host::current();
    if (host != nullptr && text != nullptr) {
        host->reports().debugOutput(text);
    }
}

GSCharCode defaultCharCode() {
    const Host* host = Host::current();
    return host != nullptr ? host->defaultCharCode() : CC_WestEuropean;
}

GSErrCode writeReport(const char* text, bool withDial) {
    const ApiCall call("ACAPI_WriteReport", CallThread::Any);
    if (call.status() != NoError) {
        return call.status();
    }
    if (text == nullptr) {
        return APIERR_BADPARS;
    }
    call.host().reports().add(ReportKind::Report, text);
    if (withDial) {
        // Nobody answers the alert here; it is recorded and goes away at once.
        call.host().reports().add(ReportKind::Alert, text);
    }
    return NoError;
}

} // namespace api
} // namespace hostsim
