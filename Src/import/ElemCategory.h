// The category gate of the property phase.
#ifndef KU_IMPORT_ELEM_CATEGORY_H
#define KU_IMPORT_ELEM_CATEGORY_H

#include "ACAPinc.h"

// Reads the element's value in each of the project's element categories into value (each read
// overwrites it). Answers the code of the last read, 0 for a project without categories, or the
// code of the failed category list.
GSErrCode GetElemCategoryValue(const API_Guid& elemGuid, API_ElemCategoryValue& value);

#endif
