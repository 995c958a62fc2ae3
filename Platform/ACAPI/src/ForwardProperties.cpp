/*
 * Forwards the property group and definition calls to the bound host table; each answers
 * APIERR_NOTSUPPORTED when no table is bound or its slot is empty. The groups and definitions are
 * the caller's objects, taken by reference and handed on to the slot.
 */
#include "Binding.hpp"

using ACAPI::Forward;

GSErrCode ACAPI_Property_GetPropertyGroups(GS::Array<API_PropertyGroup>& groups) {
    return Forward(&API_HostFunctionTable::propertyGetPropertyGroups, groups);
}

GSErrCode ACAPI_Property_GetPropertyGroup(API_PropertyGroup& group) {
    return Forward(&API_HostFunctionTable::propertyGetPropertyGroup, group);
}

GSErrCode ACAPI_Property_CreatePropertyGroup(API_PropertyGroup& group) {
    return Forward(&API_HostFunctionTable::propertyCreatePropertyGroup, group);
}

GSErrCode ACAPI_Property_GetPropertyDefinitions(const API_Guid& groupGuid,
                                                GS::Array<API_PropertyDefinition>& definitions) {
    // groupGuid names the group, and definitions is the caller's array for the answer.
    return Forward(&API_HostFunctionTable::propertyGetPropertyDefinitions, groupGuid, definitions);
}

GSErrCode ACAPI_Property_GetPropertyDefinition(API_PropertyDefinition& definition) {
    return Forward(&API_HostFunctionTable::propertyGetPropertyDefinition, definition);
}

GSErrCode ACAPI_Property_CreatePropertyDefinition(API_PropertyDefinition& definition) {
    return Forward(&API_HostFunctionTable::propertyCreatePropertyDefinition, definition);
}

GSErrCode ACAPI_Property_ChangePropertyDefinition(API_PropertyDefinition& definition) {
    return Forward(&API_HostFunctionTable::propertyChangePropertyDefinition, definition);
}
