/*
 * Record builders that call no host function, used to create the import's group and text
 * definitions, plus an error check that alerts and then throws whenever the host returns a code
 * other than NoError.
 */
#include "PropertyTestHelpers.h"

#include <string>

#include "APICommon.h"
#include "DG.h"
#include "GSException.hpp"

namespace PropertyTestHelpers {

API_PropertyGroup CreatePropertyGroup(const char* constructionName) {
    API_PropertyGroup group;
    // A null guid leaves the host to assign one when the group is created.
    group.groupType = API_PropertyCustomGroupType;
    group.guid = APINULLGuid;
    group.name = GS::UniString("Kavrel Uston Property Group ") + GS::UniString(constructionName, CC_UTF8);
    return group;
}

// The group is a copy, so the caller's record is never touched.
API_PropertyDefinition CreateProperty(API_PropertyGroup group, // NOLINT(performance-unnecessary-value-param)
                                      const char* name) {
    API_PropertyDefinition definition;
    definition.guid = APINULLGuid;
    // The definition belongs to whatever guid the group holds, which is null for a group that was
    // never created.
    definition.groupGuid = group.guid;
    definition.name = GS::UniString(name, CC_UTF8);
    definition.description = GS::UniString("Custom property set by Layerwright");
    definition.collectionType = API_PropertySingleCollectionType;
    definition.valueType = API_PropertyStringValueType;
    definition.defaultValue.hasExpression = false;
    // Setting the default variant's type to string keeps it consistent with valueType, which
    // matters for the comparisons in this add-on.
    definition.defaultValue.basicValue.singleVariant.variant.type = API_PropertyStringValueType;
    return definition;
}

void DebugAssertNoError(GSErrCode errorCode, GS::UniString what, const char* sourceFile, UInt32 sourceLine,
                        const char* /*function*/) {
    if (errorCode == NoError) {
        return;
    }
    // For example, it reads "<what> returned with <code name>." What is taken by value, so the
    // caller's text is not changed.
    what += GS::UniString(" returned with ") + GS::UniString(ErrID_To_Name(errorCode)) + GS::UniString(".");
    const GS::UniString place = GS::UniString("At: ") + GS::UniString(sourceFile) + GS::UniString(":") +
                                std::to_string(sourceLine).c_str();
    (void)DGAlert(DG_ERROR, "Assertion", what, place, "Ok", "", "");
    // Thrown only after the alert call, so the user sees the message before the exception unwinds.
    throw GS::GSException(what, nullptr, 0, nullptr, NoError);
}

} // namespace PropertyTestHelpers
