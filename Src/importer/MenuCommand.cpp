/*
 * Answers the host's menu calls. Only the add-on's own menu runs an undoable step, and only its
 * first item shows the palette inside that step.
 */
#include "MenuCommand.h"

#include "Palette.h"
#include "ShellResources.h"

namespace {

const char* const undoName = "Importer";
constexpr Int32 paletteMenuItem = 1;

} // namespace

GSErrCode __ACENV_CALL MenuCommandHandler(const API_MenuParams* menuParams) {
    if (menuParams->menuItemRef.menuResID != addOnMenuID) {
        return NoError;
    }
    const GS::UniString undoString(undoName);
    // The step's result becomes the handler's answer.
    return ACAPI_CallUndoableCommand(undoString, [menuParams]() -> GSErrCode {
        if (menuParams->menuItemRef.itemIndex == paletteMenuItem) {
            showPalette();
        }
        return NoError;
    });
}
