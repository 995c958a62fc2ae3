// The one wall, slab or roof that an import places with its new composite.
#ifndef KU_IMPORT_ELEMENT_PLACEMENT_H
#define KU_IMPORT_ELEMENT_PLACEMENT_H

#include <string>

#include "APIdefs.h"

// Places the element of the kind ("wall", "floor" or "roof", compared exactly) at its fixed place
// near the origin, with the host's defaults for everything else. Answers the new element's guid,
// the null guid when nothing was placed.
API_Guid createElement(short compositeIndex, std::string elementKind);

#endif
