// The one table through which the host serves the add-on, and the two C
// functions by which a host binds an add-on module.
//
// How a host binds an add-on
// --------------------------
// 1. Load the module (dlopen) and look up the two C symbols
//    GetExportedFuncAddrs and SetImportedFuncAddrs (dlsym). An in-process
//    test that links acapi_addon calls them directly instead.
// 2. Fill an API_HostFunctionTable: structSize = sizeof(API_HostFunctionTable),
//    addOnBundlePath = the add-on bundle's folder (".../Name.bundle"), and a
//    function for every slot the host provides. Leave a slot null and the
//    add-on's call answers APIERR_NOTSUPPORTED (or 0/false/nothing for the few
//    functions that answer no error code).
// 3. SetImportedFuncAddrs(&table). The library copies the table (the host's
//    copy may go away) and reads the add-on's resource file from
//    <addOnBundlePath>/Contents/Resources/AddOnResources.txt (ResourceFile.h).
//    It answers APIERR_BADPARS when structSize does not match this header,
//    and binds nothing then. SetImportedFuncAddrs(nullptr) unbinds again.
// 4. GetExportedFuncAddrs(&entries) gives the add-on's four entry points.
//    Call them on the host's main thread: CheckEnvironment, RegisterInterface,
//    Initialize, and FreeData before unloading. Before a table is bound they
//    answer 0 (CheckEnvironment) and APIERR_GENERAL (the other three).
//
// The slots take the add-on's own module identifier (from its resource file)
// where the host must know which add-on registers something. The host calls
// back the functions the add-on hands over (handlers, callbacks) directly.
// Slots may be called from any thread only where ACAPinc.h says so
// (commandTest, commandCallFromEventLoop, writeReport, debugOutput); all
// others on the host's main thread.
#ifndef ACAPI_HOSTTABLE_H
#define ACAPI_HOSTTABLE_H

#include <functional>

#include "APIdefs.h"
#include "Array.hpp"
#include "DG.h"
#include "Pair.hpp"
#include "UniString.hpp"

// A dialog of the add-on's resource file, resolved for the host.
struct API_HostDialogResource {
    short resID = 0;
    GS::UniString title;
    GS::Array<GS::UniString> itemTexts; // item n is itemTexts[n - 1]
};

struct API_HostFunctionTable {
    UInt32 structSize;           // sizeof(API_HostFunctionTable)
    const char* addOnBundlePath; // the add-on bundle's folder; copied at binding

    // Base library: DBPrintf's sink (text complete, line ends included) and
    // the character code that CC_Default stands for.
    void (*debugOutput)(const char* text);
    GSCharCode (*defaultCharCode)();

    // ACAPI_WriteReport, already formatted.
    GSErrCode (*writeReport)(const char* text, bool withDial);

    // Registration and installation.
    GSErrCode (*keepInMemory)(bool keepInMemory);
    GSErrCode (*registerSupportedService)(const API_ModulID& owner, GSType cmdID, Int32 cmdVersion);
    // menuStrings[0] is the menu's title, menuStrings[n] item n.
    GSErrCode (*registerMenu)(const API_ModulID& owner, short menuStrResID, short promptStrResID,
                              APIMenuCodeID menuPosCode, GSFlags menuFlags,
                              const GS::Array<GS::UniString>& menuStrings);
    GSErrCode (*installModulCommandHandler)(const API_ModulID& owner, GSType cmdID, Int32 cmdVersion,
                                            APIModulCommandProc* handlerProc);
    GSErrCode (*installMenuHandler)(const API_ModulID& owner, short menuStrResID,
                                    APIMenuCommandProc* handlerProc);

    // Commands; both may be called from any thread.
    GSErrCode (*commandTest)(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion);
    GSErrCode (*commandCallFromEventLoop)(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion,
                                          GSHandle paramsHandle, bool silentMode,
                                          APICommandCallBackProc* callbackProc);
    GSErrCode (*callUndoableCommand)(const GS::UniString& undoString,
                                     const std::function<GSErrCode()>& command);

    // Palettes.
    GSErrCode (*registerModelessWindow)(Int32 referenceID, APIPaletteControlCallBackProc* callBackProc,
                                        GSFlags controlFlags, const API_Guid& paletteGuid);
    GSErrCode (*unregisterModelessWindow)(Int32 referenceID);

    // Selector calls.
    GSErrCode (*environment)(API_EnvironmentID code, void* par1, void* par2, void* par3);
    GSErrCode (*goodies)(API_GoodiesID code, void* par1, void* par2, void* par3, void* par4);
    GSErrCode (*database)(API_DatabaseID code, void* par1, void* par2, void* par3);

    // Attributes.
    GSErrCode (*attributeGet)(API_Attribute* attribute);
    GSErrCode (*attributeGetDef)(API_AttrTypeID typeID, API_AttributeIndex index, API_AttributeDef* defs);
    GSErrCode (*attributeModify)(API_Attribute* attribute, API_AttributeDef* defs);
    GSErrCode (*attributeCreate)(API_Attribute* attribute, API_AttributeDef* defs);
    GSErrCode (*attributeCreateExt)(API_Attribute* attribute, API_AttributeDefExt* defs);
    GSErrCode (*attributeGetNum)(API_AttrTypeID typeID, API_AttributeIndex* count);

    // Elements.
    GSErrCode (*elementGetDefaults)(API_Element* element, API_ElementMemo* memo);
    GSErrCode (*elementCreate)(API_Element* element, API_ElementMemo* memo);
    GSErrCode (*elementGet)(API_Element* element, UInt32 mask);
    GSErrCode (*elementGetElemList)(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                                    API_ElemFilterFlags filterBits, API_ElemVariationID variationID,
                                    const API_Guid& renovationFilterGuid);
    GSErrCode (*elementGetQuantities)(API_Guid elemGuid, const API_QuantityPar* params,
                                      API_Quantities* quantities, const API_QuantitiesMask* mask);
    GSErrCode (*elementGetPropertyDefinitions)(const API_Guid& elemGuid, API_PropertyDefinitionFilter filter,
                                               GS::Array<API_PropertyDefinition>& propertyDefinitions);
    GSErrCode (*elementGetPropertyValue)(const API_Guid& elemGuid, const API_Guid& propertyDefinitionGuid,
                                         API_Property& property);
    GSErrCode (*elementSetProperty)(const API_Guid& elemGuid, const API_Property& property);
    bool (*elementIsPropertyDefinitionAvailable)(const API_Guid& elemGuid,
                                                 const API_Guid& propertyDefinitionGuid);
    GSErrCode (*elementListAddProperty)(const API_Property& property, const GS::Array<API_Guid>& elemGuids);
    GSErrCode (*elementGetClassificationItems)(const API_Guid& elemGuid,
                                               GS::Array<GS::Pair<API_Guid, API_Guid>>& systemItemPairs);
    GSErrCode (*elementGetCategoryValue)(const API_Guid& elemGuid, const API_ElemCategory& elemCategory,
                                         API_ElemCategoryValue& elemCategoryValue);

    // Properties.
    GSErrCode (*propertyGetPropertyGroups)(GS::Array<API_PropertyGroup>& groups);
    GSErrCode (*propertyGetPropertyGroup)(API_PropertyGroup& group);
    GSErrCode (*propertyCreatePropertyGroup)(API_PropertyGroup& group);
    GSErrCode (*propertyGetPropertyDefinitions)(const API_Guid& groupGuid,
                                                GS::Array<API_PropertyDefinition>& definitions);
    GSErrCode (*propertyGetPropertyDefinition)(API_PropertyDefinition& definition);
    GSErrCode (*propertyCreatePropertyDefinition)(API_PropertyDefinition& definition);
    GSErrCode (*propertyChangePropertyDefinition)(API_PropertyDefinition& definition);

    // Selection.
    GSErrCode (*selectionGet)(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs,
                              bool onlyEditable, bool ignorePartialSelection,
                              API_SelRelativePosID relativePos);

    // Dialog manager. The palette's resource is resolved by the library.
    short (*dgCreateDockablePalette)(const API_HostDialogResource& dialog, DGDialCallBack dCallBack,
                                     DGUserData userData, const GS::Guid& guid);
    void (*dgDestroyPalette)(short dialID);
    bool (*dgIsDialogOpen)(short dialID);
    void (*dgShowModelessDialog)(short dialID, short refDialID);
    void (*dgSetFocus)(short dialID, short item);
    void (*dgBeginProcessEvents)(short dialID);
    void (*dgBeginMoveGrowItems)(short dialID);
    void (*dgEndMoveGrowItems)(short dialID);
    short (*dgAlert)(short alertType, const GS::UniString& title, const GS::UniString& largeText,
                     const GS::UniString& smallText, const GS::UniString& button1Text,
                     const GS::UniString& button2Text, const GS::UniString& button3Text);
};

// The add-on's entry points as GetExportedFuncAddrs hands them to the host.
struct API_AddOnEntryTable {
    API_AddonType (*checkEnvironment)(API_EnvirParams* envir);
    GSErrCode (*registerInterface)();
    GSErrCode (*initialize)();
    GSErrCode (*freeData)();
};

#define ACAPI_BINDING_EXPORT __attribute__((visibility("default")))

extern "C" {
ACAPI_BINDING_EXPORT GSErrCode GetExportedFuncAddrs(API_AddOnEntryTable* entries);
ACAPI_BINDING_EXPORT GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table);
}

// Pointer types for dlsym.
typedef GSErrCode (*GetExportedFuncAddrsProc)(API_AddOnEntryTable* entries);
typedef GSErrCode (*SetImportedFuncAddrsProc)(const API_HostFunctionTable* table);

#endif
