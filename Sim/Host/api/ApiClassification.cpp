// Classification items and category values of elements.
#include "ApiCall.h"
#include "ApiSlots.h"
#include "Texts.h"

namespace hostsim {
namespace api {

GSErrCode elementGetClassificationItems(const API_Guid& elemGuid,
                                        GS::Array<GS::Pair<API_Guid, API_Guid>>& systemItemPairs) {
    const ApiCall call("ACAPI_Element_GetClassificationItems");
    if (call.status() != NoError) {
        return call.status();
    }
    const StoredElement* element = call.host().project().elements.find(elemGuid);
    if (element == nullptr) {
        return APIERR_BADID;
    }
    // The array is cleared only after the element is found, so an unknown guid leaves the caller's
    // array untouched. The pairs come in the order the element stores them.
    systemItemPairs.Clear();
    for (const auto& pair : element->classifications) {
        systemItemPairs.Push(GS::Pair<API_Guid, API_Guid>(pair.first, pair.second));
    }
    return NoError;
}

GSErrCode elementGetCategoryValue(const API_Guid& elemGuid, const API_ElemCategory& elemCategory,
                                  API_ElemCategoryValue& elemCategoryValue) {
    const ApiCall call("ACAPI_Element_GetCategoryValue");
    if (call.status() != NoError) {
        return call.status();
    }
    const Project& project = call.host().project();
    const StoredElement* element = project.elements.find(elemGuid);
    const Category* category = project.categories.find(elemCategory.guid);
    if (element == nullptr || category == nullptr) {
        return APIERR_BADID;
    }
    // The element's value is looked up under the category's guid, and that value guid must then
    // still exist within the category.
    const auto assigned = element->categoryValues.find(category->guid);
    const CategoryValue* value = assigned == element->categoryValues.end()
                                     ? nullptr
                                     : project.categories.findValue(*category, assigned->second);
    // A category the element has no value for, and a stored value the category no longer holds,
    // both get APIERR_BADID, just like an unknown element or category.
    if (value == nullptr) {
        return APIERR_BADID;
    }
    // The output is written only on success; on any error elemCategoryValue is left as it was.
    elemCategoryValue.guid = value->guid;
    elemCategoryValue.name = uniString(value->name);
    elemCategoryValue.category.guid = category->guid;
    elemCategoryValue.category.categoryID = category->id;
    elemCategoryValue.category.name = uniString(category->name);
    return NoError;
}

} // namespace api
} // namespace hostsim
