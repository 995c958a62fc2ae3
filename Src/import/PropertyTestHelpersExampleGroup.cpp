#include "PropertyTestHelpersExampleGroup.h"

namespace {

API_PropertyGroup newExampleGroup() {
    API_PropertyGroup group;
    group.name = GS::UniString("Property_Test Add-On Group");
    return group;
}

bool findFirstByName(const GS::Array<API_PropertyGroup>& groups, const GS::UniString& name,
                     API_PropertyGroup& found) {
    for (const API_PropertyGroup& group : groups) {
        if (group.name == name) {
            found = group;
            return true;
        }
    }
    return false;
}

} // namespace

namespace PropertyTestHelpers {

GSErrCode GetCommonExamplePropertyGroup(API_PropertyGroup& out) {
    // Built once, even when two first calls meet; lives until the add-on is unloaded.
    static API_PropertyGroup staticGroup = newExampleGroup();

    const GSErrCode lookUp = ACAPI_Property_GetPropertyGroup(staticGroup);
    if (lookUp == NoError) {
        out = staticGroup;
        return NoError;
    }
    // Any other failure says nothing about whether the group exists: hand it on rather than a
    // group that may not be in the project.
    if (lookUp != APIERR_BADID) {
        return lookUp;
    }

    GS::Array<API_PropertyGroup> groups;
    const GSErrCode readAll = ACAPI_Property_GetPropertyGroups(groups);
    if (readAll != NoError) {
        return readAll;
    }
    if (findFirstByName(groups, staticGroup.name, staticGroup)) {
        out = staticGroup;
        return NoError;
    }

    const GSErrCode create = ACAPI_Property_CreatePropertyGroup(staticGroup);
    if (create != NoError) {
        return create;
    }
    out = staticGroup;
    return NoError;
}

} // namespace PropertyTestHelpers
