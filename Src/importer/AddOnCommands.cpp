#include "AddOnCommands.h"

#include "APICommon.h"
#include "CompositeCount.h"
#include "Globals.h"
#include "ImportRun.h"

namespace {

const char* const undoName = "importFiles";

// The text of the oldest import request becomes the one that importFiles reads. With none waiting
// (a command that no request posted) the slot keeps the text it holds. Taken before the host is
// asked for the undoable step: a step the host refuses must not leave its text queued for the next
// command, which would then import the previous request's buildup.
void takeNextImportText() {
    std::shared_ptr<const std::string> text = importQueue.takeOldest();
    if (text) {
        currentElementData.store(std::move(text));
    }
}

} // namespace

GSErrCode __ACENV_CALL Create_Import_Handler(GSHandle /*paramHandle*/, GSPtr /*resultData*/,
                                             bool /*silentMode*/) {
    takeNextImportText();
    const GS::UniString undoString(undoName);
    ACAPI_CallUndoableCommand(undoString, []() -> GSErrCode {
        importFiles();
        return NoError;
    });
    return NoError;
}

GSErrCode __ACENV_CALL Create_Count_Handler(GSHandle /*paramHandle*/, GSPtr /*resultData*/,
                                            bool /*silentMode*/) {
    const GS::UniString undoString(undoName);
    ACAPI_CallUndoableCommand(undoString, []() -> GSErrCode {
        getNumberOfKUElements();
        return NoError;
    });
    return NoError;
}

void __ACENV_CALL CommandCallBackProc(GSHandle* /*paramHandle*/, GSPtr /*resultData*/, GSErrCode returnCode) {
    if (returnCode == NoError) {
        WriteReport("Command successfully finished in event loop!");
        return;
    }
    WriteReport("%i", static_cast<int>(returnCode));
    WriteReport_Err("Command finished in event loop with Error", returnCode);
}
