/*
 * Passes the attribute calls to the matching slot of the bound host table through Forward, which
 * answers APIERR_NOTSUPPORTED when no table is bound or the slot is empty; otherwise the slot's
 * own result comes back unchanged.
 */
#include "Binding.hpp"

using ACAPI::Forward;

GSErrCode ACAPI_Attribute_Get(API_Attribute* attribute) {
    return Forward(&API_HostFunctionTable::attributeGet, attribute);
}

GSErrCode ACAPI_Attribute_GetDef(API_AttrTypeID typeID, API_AttributeIndex index, API_AttributeDef* defs) {
    return Forward(&API_HostFunctionTable::attributeGetDef, typeID, index, defs);
}

GSErrCode ACAPI_Attribute_Modify(API_Attribute* attribute, API_AttributeDef* defs) {
    return Forward(&API_HostFunctionTable::attributeModify, attribute, defs);
}

GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDef* defs) {
    return Forward(&API_HostFunctionTable::attributeCreate, attribute, defs);
}

// The extended definition also carries curtain wall handles, which ACAPI_DisposeAttrDefsHdlsExt
// releases along with the fill line handles.
GSErrCode ACAPI_Attribute_CreateExt(API_Attribute* attribute, API_AttributeDefExt* defs) {
    return Forward(&API_HostFunctionTable::attributeCreateExt, attribute, defs);
}

GSErrCode ACAPI_Attribute_GetNum(API_AttrTypeID typeID, API_AttributeIndex* count) {
    return Forward(&API_HostFunctionTable::attributeGetNum, typeID, count);
}
