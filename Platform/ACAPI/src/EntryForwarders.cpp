// The entry points as the host sees them. Kept apart from the binding so that
// only a module (or a test) that hands its entry points to a host needs to
// define them.
#include "Binding.hpp"

namespace {

bool IsBound() {
    return ACAPI::CurrentBinding() != nullptr;
}

API_AddonType ForwardCheckEnvironment(API_EnvirParams* envir) {
    return IsBound() ? CheckEnvironment(envir) : APIAddon_Unknown;
}

GSErrCode ForwardRegisterInterface() {
    return IsBound() ? RegisterInterface() : APIERR_GENERAL;
}

GSErrCode ForwardInitialize() {
    return IsBound() ? Initialize() : APIERR_GENERAL;
}

GSErrCode ForwardFreeData() {
    return IsBound() ? FreeData() : APIERR_GENERAL;
}

} // namespace

GSErrCode GetExportedFuncAddrs(API_AddOnEntryTable* entries) {
    if (entries == nullptr)
        return APIERR_BADPARS;
    entries->checkEnvironment = ForwardCheckEnvironment;
    entries->registerInterface = ForwardRegisterInterface;
    entries->initialize = ForwardInitialize;
    entries->freeData = ForwardFreeData;
    return NoError;
}
