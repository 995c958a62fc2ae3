// The add-on's entry points belong to the shell; the link's tests bind the library without them.
#include "ACAPinc.h"

API_AddonType __ACDLL_CALL CheckEnvironment(API_EnvirParams* /*envir*/) {
    return APIAddon_Normal;
}

GSErrCode __ACDLL_CALL RegisterInterface(void) {
    return NoError;
}

GSErrCode __ACENV_CALL Initialize(void) {
    return NoError;
}

GSErrCode __ACENV_CALL FreeData(void) {
    return NoError;
}
