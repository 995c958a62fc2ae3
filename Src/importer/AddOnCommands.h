// The add-on's two commands, which carry the web service's requests onto the host's main thread.
#ifndef KU_IMPORTER_ADD_ON_COMMANDS_H
#define KU_IMPORTER_ADD_ON_COMMANDS_H

#include "ACAPinc.h"

constexpr GSType importCommandID = 0x494D50; // 'IMP'
constexpr GSType countCommandID = 0x434E54;  // 'CNT'
constexpr Int32 addOnCommandVersion = 1;

// Each runs its work as one undoable step named "importFiles" and answers 0; the parameters are
// not read.
GSErrCode __ACENV_CALL Create_Import_Handler(GSHandle paramHandle, GSPtr resultData, bool silentMode);
GSErrCode __ACENV_CALL Create_Count_Handler(GSHandle paramHandle, GSPtr resultData, bool silentMode);

// Completion of a posted command: logs its result.
void __ACENV_CALL CommandCallBackProc(GSHandle* paramHandle, GSPtr resultData, GSErrCode returnCode);

#endif
