// Add-on commands through the main thread's event loop, and undoable steps.
#include "ApiCall.h"
#include "ApiSlots.h"
#include "Texts.h"

namespace hostsim {
namespace api {

// The call's own status is checked first, so a refused call returns that error even when mdid is
// null. Only after that is a null module id APIERR_BADPARS. The test result itself comes from the
// host's registrations.
GSErrCode commandTest(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion) {
    const ApiCall call("ACAPI_Command_Test", CallThread::Any);
    if (call.status() != NoError) {
        return call.status();
    }
    if (mdid == nullptr) {
        return APIERR_BADPARS;
    }
    return call.host().registrations().testCommand(*mdid, cmdID, cmdVersion);
}

// Like commandTest, this passes CallThread::Any to ApiCall. Every argument goes unchanged to the
// host's postCommand, and whatever that returns is the result.
GSErrCode commandCallFromEventLoop(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion,
                                   GSHandle paramsHandle, bool silentMode,
                                   APICommandCallBackProc* callbackProc) {
    const ApiCall call("ACAPI_Command_CallFromEventLoop", CallThread::Any);
    if (call.status() != NoError) {
        return call.status();
    }
    if (mdid == nullptr) {
        return APIERR_BADPARS;
    }
    return call.host().postCommand(*mdid, cmdID, cmdVersion, paramsHandle, silentMode, callbackProc);
}

// An empty std::function is APIERR_BADPARS. Otherwise the host runs command as one step, named by
// the UTF-8 form of undoString, and the step's result is returned.
GSErrCode callUndoableCommand(const GS::UniString& undoString, const std::function<GSErrCode()>& command) {
    const ApiCall call("ACAPI_CallUndoableCommand");
    if (call.status() != NoError) {
        return call.status();
    }
    if (!command) {
        return APIERR_BADPARS;
    }
    return call.host().runStep(utf8(undoString), command);
}

} // namespace api
} // namespace hostsim
