// The project's example property group "Property_Test Add-On Group", found or created on demand.
#ifndef KU_IMPORT_PROPERTY_TEST_HELPERS_EXAMPLE_GROUP_H
#define KU_IMPORT_PROPERTY_TEST_HELPERS_EXAMPLE_GROUP_H

#include "ACAPinc.h"

namespace PropertyTestHelpers {

// Finds the group by the guid remembered from the last call, else the first group of the
// remembered name in the host's order, else creates it (which needs an undoable step). Answers
// 0 with the group in out, or the host's error code with out untouched. Main thread only.
GSErrCode GetCommonExamplePropertyGroup(API_PropertyGroup& out);

} // namespace PropertyTestHelpers

#endif
