// The common start of every API function the host serves: which host serves
// it, whether a fault is injected for it, and whether it is called where it
// may be.
#ifndef HOSTSIM_API_APICALL_H
#define HOSTSIM_API_APICALL_H

#include "APIErrors.h"
#include "Host.h"

namespace hostsim {
namespace api {

enum class CallThread { Main, Any };

class ApiCall {
public:
    explicit ApiCall(const char* function, CallThread thread = CallThread::Main);

    // NoError when the call may go on; else what the function answers.
    GSErrCode status() const { return callStatus; }
    Host& host() const { return *serving; }

    // APIERR_NEEDSUNDOSCOPE unless an undoable step is running: the project
    // changes only inside one.
    GSErrCode requireStep() const;

private:
    Host* serving = nullptr;
    GSErrCode callStatus = NoError;
    const char* name;
};

} // namespace api
} // namespace hostsim

#endif
