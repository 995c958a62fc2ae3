// The two globals of the shell that the import uses, defined here so that the import's tests
// need no shell.
#include "Globals.h"

API_PropertyGroup globalPropGroup{};
SharedSlot<const std::string> currentElementData{std::make_shared<const std::string>()};
