// The selector calls: application information, element priorities, element
// categories.
#include "ApiCall.h"
#include "ApiSlots.h"
#include "Texts.h"

namespace hostsim {
namespace api {
namespace {

// The host version the add-on is built for.
constexpr Int32 hostMainVersion = 23;
constexpr Int32 hostReleaseVersion = 0;
constexpr Int32 hostBuildNumber = 3003;

// User-interface priorities run from 0 to 16; the model keeps elements'
// priorities on a finer scale with room between two steps.
constexpr Int32 highestUIPriority = 16;
// A UI priority p becomes p * 2, so 0..16 maps to 0..32 with a free value between two steps. For
// example, UI 7 gives 14.
constexpr Int32 elementPriorityStep = 2;

} // namespace

// Only APIEnv_ApplicationID is answered; every other code is APIERR_BADID, and par1 is then not
// read. The versions are the constants above, and the language is the host's, passed through
// uniString.
GSErrCode environment(API_EnvironmentID code, void* par1, void* /*par2*/, void* /*par3*/) {
    const ApiCall call("ACAPI_Environment");
    if (call.status() != NoError) {
        return call.status();
    }
    switch (code) {
    case APIEnv_ApplicationID: {
        auto* info = static_cast<API_ServerApplicationInfo*>(par1);
        if (info == nullptr) {
            return APIERR_BADPARS;
        }
        info->mainVersion = hostMainVersion;
        info->releaseVersion = hostReleaseVersion;
        info->buildNum = hostBuildNumber;
        info->language = uniString(call.host().language());
        return NoError;
    }
    }
    return APIERR_BADID;
}

// Only APIAny_UI2ElemPriorityID is served; other codes give APIERR_BADID. A null pointer or a UI
// priority outside 0..16 is APIERR_BADPARS, and the output is then left untouched.
GSErrCode goodies(API_GoodiesID code, void* par1, void* par2, void* /*par3*/, void* /*par4*/) {
    const ApiCall call("ACAPI_Goodies");
    if (call.status() != NoError) {
        return call.status();
    }
    switch (code) {
    case APIAny_UI2ElemPriorityID: {
        const auto* uiPriority = static_cast<const Int32*>(par1);
        auto* elementPriority = static_cast<Int32*>(par2);
        if (uiPriority == nullptr || elementPriority == nullptr || *uiPriority < 0 ||
            *uiPriority > highestUIPriority) {
            return APIERR_BADPARS;
        }
        *elementPriority = *uiPriority * elementPriorityStep;
        return NoError;
    }
    }
    return APIERR_BADID;
}

// Only APIDb_GetElementCategoriesID is served. The array is cleared first and then gets one entry
// per category, in the order categories.all() yields them.
GSErrCode database(API_DatabaseID code, void* par1, void* /*par2*/, void* /*par3*/) {
    const ApiCall call("ACAPI_Database");
    if (call.status() != NoError) {
        return call.status();
    }
    switch (code) {
    case APIDb_GetElementCategoriesID: {
        auto* categories = static_cast<GS::Array<API_ElemCategory>*>(par1);
        if (categories == nullptr) {
            return APIERR_BADPARS;
        }
        categories->Clear();
        for (const Category& category : call.host().project().categories.all()) {
            API_ElemCategory entry;
            entry.guid = category.guid;
            entry.categoryID = category.id;
            entry.name = uniString(category.name);
            categories->Push(entry);
        }
        return NoError;
    }
    }
    return APIERR_BADID;
}

} // namespace api
} // namespace hostsim
