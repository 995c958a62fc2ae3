// The add-on's menu.
#ifndef KU_IMPORTER_MENU_COMMAND_H
#define KU_IMPORTER_MENU_COMMAND_H

#include "ACAPinc.h"

// Item 1 of the add-on's menu shows the palette, inside an undoable step named "Importer"; other
// items run that step empty. Another menu is answered 0.
GSErrCode __ACENV_CALL MenuCommandHandler(const API_MenuParams* menuParams);

#endif
