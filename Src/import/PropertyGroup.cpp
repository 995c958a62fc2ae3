/*
 * Keeps globalPropGroup pointing at the project group for one construction name. It builds the
 * full name, searches all project groups by exact name, and then either reloads the match by guid
 * or creates a new group. Errors are only logged.
 */
#include "PropertyGroup.h"

#include "ACAPinc.h"
#include "APICommon.h"
#include "Globals.h"
#include "PropertyTestHelpers.h"

namespace {

// The walk goes on past a match, so the last group of the name in the host's order wins.
bool findGroup(const GS::UniString& name, API_Guid& found) {
    GS::Array<API_PropertyGroup> groups;
    // A failed read of the group list counts as not found, so a new group is then created.
    if (ACAPI_Property_GetPropertyGroups(groups) != NoError) {
        return false;
    }
    bool any = false;
    for (const API_PropertyGroup& group : groups) {
        if (group.name == name) {
            found = group.guid;
            any = true;
        }
    }
    return any;
}

void useExistingGroup(const char* constructionName, const API_Guid& guid) {
    WriteReport("group exists! type is: %s", constructionName);
    // Only the guid is set before the get; the host fills in the rest of globalPropGroup from it.
    globalPropGroup.guid = guid;
    const GSErrCode err = ACAPI_Property_GetPropertyGroup(globalPropGroup);
    if (err == NoError) {
        WriteReport("existing group get success!");
    } else {
        WriteReport("get group error %i", err);
    }
}

void createGroup(const char* constructionName) {
    WriteReport("group does not exist! creating it!");
    // The record has a null guid, which the host assigns on creation.
    globalPropGroup = PropertyTestHelpers::CreatePropertyGroup(constructionName);
    const GSErrCode err = ACAPI_Property_CreatePropertyGroup(globalPropGroup);
    if (err == NoError) {
        WriteReport("property group created !!!");
    } else {
        WriteReport("property group create error: %i", err);
    }
}

} // namespace

void createPropertyGroup(const char* constructionName) {
    WriteReport("createPropertyGroup");
    // The prefix is the same one CreatePropertyGroup puts in its names, so a group created here is
    // found by name on the next run rather than created again.
    const GS::UniString name =
        GS::UniString("Kavrel Uston Property Group ") + GS::UniString(constructionName, CC_UTF8);
    API_Guid found = APINULLGuid;
    if (findGroup(name, found)) {
        useExistingGroup(constructionName, found);
    } else {
        createGroup(constructionName);
    }
}
