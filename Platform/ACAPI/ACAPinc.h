// The host API as the add-on calls it. Every function forwards to the host
// through the function table it handed over (HostTable.h) and answers
// APIERR_NOTSUPPORTED where the host left the slot empty (or, before the table
// arrived, for every slot). Functions that answer something other than an
// error code say what they answer then.
#ifndef ACAPI_ACAPINC_H
#define ACAPI_ACAPINC_H

#include <functional>

#include "APIdefs.h"
#include "GSRoot.hpp"
#include "RS.hpp"

// The add-on's entry points: defined by the add-on, called by the host
// through the add-on library once the host has bound it.
API_AddonType __ACDLL_CALL CheckEnvironment(API_EnvirParams* envir);
GSErrCode __ACDLL_CALL RegisterInterface(void);
GSErrCode __ACENV_CALL Initialize(void);
GSErrCode __ACENV_CALL FreeData(void);

// Registration and installation.

// The add-on's own resource file; 0 when it could not be read.
GSResModule ACAPI_GetOwnResModule();
GSErrCode ACAPI_KeepInMemory(bool keepInMemory);
GSErrCode ACAPI_Register_SupportedService(GSType cmdID, Int32 cmdVersion);
// Menu strings come from the add-on's resource file: APIERR_BADID when it has
// no such menu.
GSErrCode ACAPI_Register_Menu(short menuStrResID, short promptStrResID, APIMenuCodeID menuPosCode,
                              GSFlags menuFlags);
GSErrCode ACAPI_Install_ModulCommandHandler(GSType cmdID, Int32 cmdVersion, APIModulCommandProc* handlerProc);
GSErrCode ACAPI_Install_MenuHandler(short menuStrResID, APIMenuCommandProc* handlerProc);

// Commands. These two may be called from any thread.
GSErrCode ACAPI_Command_Test(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion);
GSErrCode ACAPI_Command_CallFromEventLoop(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion,
                                          GSHandle paramsHandle, bool silentMode,
                                          APICommandCallBackProc* callbackProc);
// Runs command at once as one undoable step named undoString.
GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& undoString,
                                    const std::function<GSErrCode()>& command);

// Palettes.
GSErrCode ACAPI_RegisterModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* callBackProc,
                                       GSFlags controlFlags, const API_Guid& paletteGuid = APINULLGuid);
GSErrCode ACAPI_UnregisterModelessWindow(Int32 referenceID);

namespace ACAPI {
namespace Impl {
// C varargs cannot follow a bool; ACAPI_WriteReport reorders its arguments.
GSErrCode WriteReport(bool withDial, const char* format, ...);
} // namespace Impl
} // namespace ACAPI

// A printf-style line in the host's report window; withDial also alerts.
// May be called from any thread.
template <typename... Args>
inline GSErrCode ACAPI_WriteReport(const char* format, bool withDial, Args... args) {
    return ACAPI::Impl::WriteReport(withDial, format, args...);
}

// Selector calls (see API_EnvironmentID, API_GoodiesID, API_DatabaseID).
GSErrCode ACAPI_Environment(API_EnvironmentID code, void* par1 = nullptr, void* par2 = nullptr,
                            void* par3 = nullptr);
GSErrCode ACAPI_Goodies(API_GoodiesID code, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr,
                        void* par4 = nullptr);
GSErrCode ACAPI_Database(API_DatabaseID code, void* par1 = nullptr, void* par2 = nullptr,
                         void* par3 = nullptr);

// Attributes. With index 0 and a name in the header, ACAPI_Attribute_Get
// looks the attribute up by name and writes its index into the header.
GSErrCode ACAPI_Attribute_Get(API_Attribute* attribute);
GSErrCode ACAPI_Attribute_GetDef(API_AttrTypeID typeID, API_AttributeIndex index, API_AttributeDef* defs);
GSErrCode ACAPI_Attribute_Modify(API_Attribute* attribute, API_AttributeDef* defs);
// The new index goes into the header; APIERR_ATTREXIST (with the existing
// attribute's index in the header) when the name is taken.
GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDef* defs);
GSErrCode ACAPI_Attribute_CreateExt(API_Attribute* attribute, API_AttributeDefExt* defs);
GSErrCode ACAPI_Attribute_GetNum(API_AttrTypeID typeID, API_AttributeIndex* count);

// Release the handles of definition records; null handles and records are
// fine. Done by the add-on library itself, no host needed.
GSErrCode ACAPI_DisposeAttrDefsHdls(API_AttributeDef* defs);
GSErrCode ACAPI_DisposeAttrDefsHdlsExt(API_AttributeDefExt* defs);
GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo);

// Elements.
GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo);
// The new element's guid goes into element->header.guid.
GSErrCode ACAPI_Element_Create(API_Element* element, API_ElementMemo* memo);
GSErrCode ACAPI_Element_Get(API_Element* element, UInt32 mask = 0);
GSErrCode ACAPI_Element_GetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                                    API_ElemFilterFlags filterBits = APIFilt_None,
                                    API_ElemVariationID variationID = APIVarId_Generic,
                                    const API_Guid& renovationFilterGuid = APINULLGuid);
GSErrCode ACAPI_Element_GetQuantities(API_Guid elemGuid, const API_QuantityPar* params,
                                      API_Quantities* quantities, const API_QuantitiesMask* mask = nullptr);
GSErrCode ACAPI_Element_GetPropertyDefinitions(const API_Guid& elemGuid, API_PropertyDefinitionFilter filter,
                                               GS::Array<API_PropertyDefinition>& propertyDefinitions);
GSErrCode ACAPI_Element_GetPropertyValue(const API_Guid& elemGuid, const API_Guid& propertyDefinitionGuid,
                                         API_Property& property);
GSErrCode ACAPI_Element_SetProperty(const API_Guid& elemGuid, const API_Property& property);
// Answers false when the host does not provide it.
bool ACAPI_Element_IsPropertyDefinitionAvailable(const API_Guid& elemGuid,
                                                 const API_Guid& propertyDefinitionGuid);
GSErrCode ACAPI_ElementList_AddProperty(const API_Property& property, const GS::Array<API_Guid>& elemGuids);
// One pair per classification: (classification system, classification item).
GSErrCode ACAPI_Element_GetClassificationItems(const API_Guid& elemGuid,
                                               GS::Array<GS::Pair<API_Guid, API_Guid>>& systemItemPairs);
GSErrCode ACAPI_Element_GetCategoryValue(const API_Guid& elemGuid, const API_ElemCategory& elemCategory,
                                         API_ElemCategoryValue& elemCategoryValue);

// Properties. Create calls write the new guid into the record.
GSErrCode ACAPI_Property_GetPropertyGroups(GS::Array<API_PropertyGroup>& groups);
GSErrCode ACAPI_Property_GetPropertyGroup(API_PropertyGroup& group); // APIERR_BADID: no such guid
GSErrCode ACAPI_Property_CreatePropertyGroup(API_PropertyGroup& group);
GSErrCode ACAPI_Property_GetPropertyDefinitions(const API_Guid& groupGuid,
                                                GS::Array<API_PropertyDefinition>& definitions);
GSErrCode ACAPI_Property_GetPropertyDefinition(API_PropertyDefinition& definition);
// APIERR_NAMEALREADYUSED when the name is taken.
GSErrCode ACAPI_Property_CreatePropertyDefinition(API_PropertyDefinition& definition);
GSErrCode ACAPI_Property_ChangePropertyDefinition(API_PropertyDefinition& definition);

// Selection: APIERR_NOSEL when nothing is selected. The caller releases
// selectionInfo->marquee.coords with BMKillHandle.
GSErrCode ACAPI_Selection_Get(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs,
                              bool onlyEditable, bool ignorePartialSelection = true,
                              API_SelRelativePosID relativePos = API_InsidePartially);

#endif
