// The property phase of an import: the buildup's property lines become text properties of the
// element just placed, defined in the group that globalPropGroup holds.
#ifndef KU_IMPORT_PROPERTY_PHASE_H
#define KU_IMPORT_PROPERTY_PHASE_H

#include <vector>

#include "APIdefs.h"
#include "BuildupText.h"

// Takes the lines from the last to the first (it reverses properties in place), so of several
// lines with one new key the last defines it and the first sets the element's value. A failed
// read of the element's classification ends the import with an exception.
void importProperties(const API_Guid& elemGuid, std::vector<compositeProperties>& properties);

#endif
