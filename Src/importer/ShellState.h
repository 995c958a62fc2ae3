// State of the add-on's palette, used only by the shell's own files.
#ifndef KU_IMPORTER_SHELL_STATE_H
#define KU_IMPORTER_SHELL_STATE_H

#include <cstdint>

#include "GSRoot.hpp"

extern std::int16_t myDialID;       // the palette's dialog identifier, 0 while none is open
extern const GS::Guid dialogGUID;   // the palette's fixed identifier

#endif
