/*
 * Reads the element's value in every project category in turn. The value and the answered code are
 * those of the last read, so earlier failures are overwritten.
 */
#include "ElemCategory.h"

GSErrCode GetElemCategoryValue(const API_Guid& elemGuid, API_ElemCategoryValue& value) {
    GS::Array<API_ElemCategory> categories;
    const GSErrCode listErr = ACAPI_Database(APIDb_GetElementCategoriesID, &categories, nullptr, nullptr);
    if (listErr != NoError) {
        return listErr;
    }
    GSErrCode err = NoError;
    for (const API_ElemCategory& category : categories) {
        err = ACAPI_Element_GetCategoryValue(elemGuid, category, value);
    }
    return err;
}
