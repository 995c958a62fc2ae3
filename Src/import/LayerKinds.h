// How a layer kind looks in section: the cut fill, its pens and the cut surface.
#ifndef KU_IMPORT_LAYER_KINDS_H
#define KU_IMPORT_LAYER_KINDS_H

#include <string>

#include "APIdefs.h"

struct layerKindLook {
    API_AttributeIndex cutFill;
    short cutFillPen;
    short cutFillBackgroundPen;
    API_AttributeIndex cutSurface;
};

// The kind is compared as a whole, case-sensitive text; any other kind, the empty one included,
// looks neutral (all 0). A German host numbers its fills and surfaces differently.
layerKindLook lookOfLayerKind(const std::string& kind, bool german);

#endif
