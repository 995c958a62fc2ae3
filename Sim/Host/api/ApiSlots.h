// The host's implementation of each slot of the API function table
// (HostTable.h), one group of functions per file.
#ifndef HOSTSIM_API_APISLOTS_H
#define HOSTSIM_API_APISLOTS_H

#include <functional>

#include "HostTable.h"

namespace hostsim {
namespace api {

// ApiReports.cpp
void debugOutput(const char* text);
// Answers the current host's character code, or CC_WestEuropean when there is no current host.
GSCharCode defaultCharCode();
// A null text answers APIERR_BADPARS; otherwise the text is recorded as a Report, and also as an
// Alert when withDial is set, with no dialog waiting for an answer.
GSErrCode writeReport(const char* text, bool withDial);

// ApiRegistration.cpp
GSErrCode keepInMemory(bool keep);
// After the call check passes, the service is recorded and a Host report names it.
GSErrCode registerSupportedService(const API_ModulID& owner, GSType cmdID, Int32 cmdVersion);
// menuStrings needs a title and at least one item, else APIERR_BADPARS; the strings are kept as
// UTF-8.
GSErrCode registerMenu(const API_ModulID& owner, short menuStrResID, short promptStrResID,
                       APIMenuCodeID menuPosCode, GSFlags menuFlags,
                       const GS::Array<GS::UniString>& menuStrings);
// handlerProc must not be null, else APIERR_BADPARS.
GSErrCode installModulCommandHandler(const API_ModulID& owner, GSType cmdID, Int32 cmdVersion,
                                     APIModulCommandProc* handlerProc);
// owner is ignored; menuStrResID must name a menu already passed to registerMenu, else
// APIERR_BADID, and a null handler answers APIERR_BADPARS.
GSErrCode installMenuHandler(const API_ModulID& owner, short menuStrResID, APIMenuCommandProc* handlerProc);
// A null callBackProc answers APIERR_BADPARS; otherwise the window is stored under referenceID.
GSErrCode registerModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* callBackProc,
                                 GSFlags controlFlags, const API_Guid& paletteGuid);
// Answers APIERR_BADID when referenceID names no registered window.
GSErrCode unregisterModelessWindow(Int32 referenceID);

// ApiCommands.cpp
GSErrCode commandTest(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion);
GSErrCode commandCallFromEventLoop(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion,
                                   GSHandle paramsHandle, bool silentMode,
                                   APICommandCallBackProc* callbackProc);
// The command is passed as a callable returning a GSErrCode, so any callable that produces an
// error code can be run under undoString.
GSErrCode callUndoableCommand(const GS::UniString& undoString, const std::function<GSErrCode()>& command);

// ApiEnvironment.cpp
GSErrCode environment(API_EnvironmentID code, void* par1, void* par2, void* par3);
GSErrCode goodies(API_GoodiesID code, void* par1, void* par2, void* par3, void* par4);
GSErrCode database(API_DatabaseID code, void* par1, void* par2, void* par3);

// ApiAttributes.cpp
GSErrCode attributeGet(API_Attribute* attribute);
GSErrCode attributeGetDef(API_AttrTypeID typeID, API_AttributeIndex index, API_AttributeDef* defs);
GSErrCode attributeModify(API_Attribute* attribute, API_AttributeDef* defs);
GSErrCode attributeCreate(API_Attribute* attribute, API_AttributeDef* defs);
GSErrCode attributeCreateExt(API_Attribute* attribute, API_AttributeDefExt* defs);
GSErrCode attributeGetNum(API_AttrTypeID typeID, API_AttributeIndex* count);

// ApiElements.cpp
GSErrCode elementGetDefaults(API_Element* element, API_ElementMemo* memo);
GSErrCode elementCreate(API_Element* element, API_ElementMemo* memo);
GSErrCode elementGet(API_Element* element, UInt32 mask);
GSErrCode elementGetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                             API_ElemFilterFlags filterBits, API_ElemVariationID variationID,
                             const API_Guid& renovationFilterGuid);

// ApiQuantities.cpp
GSErrCode elementGetQuantities(API_Guid elemGuid, const API_QuantityPar* params, API_Quantities* quantities,
                               const API_QuantitiesMask* mask);

// ApiClassification.cpp (classification items and categories of elements)
GSErrCode elementGetClassificationItems(const API_Guid& elemGuid,
                                        GS::Array<GS::Pair<API_Guid, API_Guid>>& systemItemPairs);
GSErrCode elementGetCategoryValue(const API_Guid& elemGuid, const API_ElemCategory& elemCategory,
                                  API_ElemCategoryValue& elemCategoryValue);

// ApiElementProperties.cpp
GSErrCode elementGetPropertyDefinitions(const API_Guid& elemGuid, API_PropertyDefinitionFilter filter,
                                        GS::Array<API_PropertyDefinition>& propertyDefinitions);
GSErrCode elementGetPropertyValue(const API_Guid& elemGuid, const API_Guid& propertyDefinitionGuid,
                                  API_Property& property);
GSErrCode elementSetProperty(const API_Guid& elemGuid, const API_Property& property);
// Answers a bool, so a caller cannot tell an unknown element or definition apart from a definition
// that does not apply.
bool elementIsPropertyDefinitionAvailable(const API_Guid& elemGuid, const API_Guid& propertyDefinitionGuid);
GSErrCode elementListAddProperty(const API_Property& property, const GS::Array<API_Guid>& elemGuids);

// ApiProperties.cpp
GSErrCode propertyGetPropertyGroups(GS::Array<API_PropertyGroup>& groups);
GSErrCode propertyGetPropertyGroup(API_PropertyGroup& group);
GSErrCode propertyCreatePropertyGroup(API_PropertyGroup& group);
GSErrCode propertyGetPropertyDefinitions(const API_Guid& groupGuid,
                                         GS::Array<API_PropertyDefinition>& definitions);
GSErrCode propertyGetPropertyDefinition(API_PropertyDefinition& definition);
GSErrCode propertyCreatePropertyDefinition(API_PropertyDefinition& definition);
GSErrCode propertyChangePropertyDefinition(API_PropertyDefinition& definition);

// ApiSelection.cpp
GSErrCode selectionGet(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs, bool onlyEditable,
                       bool ignorePartialSelection, API_SelRelativePosID relativePos);

// ApiDialogs.cpp
short dgCreateDockablePalette(const API_HostDialogResource& dialog, DGDialCallBack dCallBack,
                              DGUserData userData, const GS::Guid& guid);
void dgDestroyPalette(short dialID);
bool dgIsDialogOpen(short dialID);
void dgShowModelessDialog(short dialID, short refDialID);
void dgSetFocus(short dialID, short item);
void dgBeginProcessEvents(short dialID);
void dgBeginMoveGrowItems(short dialID);
void dgEndMoveGrowItems(short dialID);
short dgAlert(short alertType, const GS::UniString& title, const GS::UniString& largeText,
              const GS::UniString& smallText, const GS::UniString& button1Text,
              const GS::UniString& button2Text, const GS::UniString& button3Text);

} // namespace api
} // namespace hostsim

#endif
