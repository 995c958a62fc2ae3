// The one global of the shell that the helpers reach (through createPropertyGroup), defined here
// so that these tests need no shell.
#include "Globals.h"

API_PropertyGroup globalPropGroup{};
