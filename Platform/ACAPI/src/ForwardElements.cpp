/*
 * Forwards the element calls, one for each host slot, through the bound host table. The calls that
 * answer an error code give APIERR_NOTSUPPORTED when no table is bound or the slot is empty.
 * IsPropertyDefinitionAvailable answers a bool and gives false in that case instead. Arguments,
 * including the arrays and references the caller passes for answers, go to the slot as given.
 */
#include "Binding.hpp"

using ACAPI::Forward;

// Handles placed in memo can be released with ACAPI_DisposeElemMemoHdls, which frees coords, pends
// and parcs and sets them to null.
GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo) {
    return Forward(&API_HostFunctionTable::elementGetDefaults, element, memo);
}

GSErrCode ACAPI_Element_Create(API_Element* element, API_ElementMemo* memo) {
    return Forward(&API_HostFunctionTable::elementCreate, element, memo);
}

GSErrCode ACAPI_Element_Get(API_Element* element, UInt32 mask) {
    return Forward(&API_HostFunctionTable::elementGet, element, mask);
}

GSErrCode ACAPI_Element_GetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                                    API_ElemFilterFlags filterBits, API_ElemVariationID variationID,
                                    const API_Guid& renovationFilterGuid) {
    return Forward(&API_HostFunctionTable::elementGetElemList, typeID, elemList, filterBits, variationID,
                   renovationFilterGuid);
}

// Every argument, the mask pointer included, goes to the host as given; no null check is made at
// this level.
GSErrCode ACAPI_Element_GetQuantities(API_Guid elemGuid, const API_QuantityPar* params,
                                      API_Quantities* quantities, const API_QuantitiesMask* mask) {
    return Forward(&API_HostFunctionTable::elementGetQuantities, elemGuid, params, quantities, mask);
}

GSErrCode ACAPI_Element_GetPropertyDefinitions(const API_Guid& elemGuid, API_PropertyDefinitionFilter filter,
                                               GS::Array<API_PropertyDefinition>& propertyDefinitions) {
    return Forward(&API_HostFunctionTable::elementGetPropertyDefinitions, elemGuid, filter,
                   propertyDefinitions);
}

GSErrCode ACAPI_Element_GetPropertyValue(const API_Guid& elemGuid, const API_Guid& propertyDefinitionGuid,
                                         API_Property& property) {
    return Forward(&API_HostFunctionTable::elementGetPropertyValue, elemGuid, propertyDefinitionGuid,
                   property);
}

GSErrCode ACAPI_Element_SetProperty(const API_Guid& elemGuid, const API_Property& property) {
    return Forward(&API_HostFunctionTable::elementSetProperty, elemGuid, property);
}

bool ACAPI_Element_IsPropertyDefinitionAvailable(const API_Guid& elemGuid,
                                                 const API_Guid& propertyDefinitionGuid) {
    // Uses ForwardOr because the slot answers a bool. Here false stands both for "not available"
    // and for "no table bound", so a caller cannot tell these two apart.
    return ACAPI::ForwardOr(false, &API_HostFunctionTable::elementIsPropertyDefinitionAvailable, elemGuid,
                            propertyDefinitionGuid);
}

// The one property and the whole element list go to the host in a single call.
GSErrCode ACAPI_ElementList_AddProperty(const API_Property& property, const GS::Array<API_Guid>& elemGuids) {
    return Forward(&API_HostFunctionTable::elementListAddProperty, property, elemGuids);
}

GSErrCode ACAPI_Element_GetClassificationItems(const API_Guid& elemGuid,
                                               GS::Array<GS::Pair<API_Guid, API_Guid>>& systemItemPairs) {
    return Forward(&API_HostFunctionTable::elementGetClassificationItems, elemGuid, systemItemPairs);
}

GSErrCode ACAPI_Element_GetCategoryValue(const API_Guid& elemGuid, const API_ElemCategory& elemCategory,
                                         API_ElemCategoryValue& elemCategoryValue) {
    return Forward(&API_HostFunctionTable::elementGetCategoryValue, elemGuid, elemCategory,
                   elemCategoryValue);
}
