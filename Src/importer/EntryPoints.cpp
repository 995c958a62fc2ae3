// The add-on's entry points. For now they do the least that lets the host load and unload
// the add-on: they answer as a successful registration would and install nothing.
#include "ACAPinc.h"

API_AddonType __ACDLL_CALL CheckEnvironment(API_EnvirParams* /*envir*/) { return APIAddon_Normal; }

GSErrCode __ACDLL_CALL RegisterInterface(void) { return NoError; }

GSErrCode __ACENV_CALL Initialize(void) { return NoError; }

GSErrCode __ACENV_CALL FreeData(void) { return NoError; }
