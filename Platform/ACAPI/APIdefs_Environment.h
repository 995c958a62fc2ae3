// Records, selectors and callback types of the host API's environment:
// add-on registration, menus, commands, palettes and application info.
#ifndef ACAPI_APIDEFS_ENVIRONMENT_H
#define ACAPI_APIDEFS_ENVIRONMENT_H

#include "APIdefs_Base.h"
#include "UniString.hpp"

// What CheckEnvironment answers.
enum API_AddonType { APIAddon_Unknown = 0, APIAddon_Normal = 1, APIAddon_DontRegister = 2 };

struct API_AddOnInfo {
    GS::UniString name;
    GS::UniString description;
};

struct API_ServerInfo {
    Int32 mainVersion = 0;
    Int32 releaseVersion = 0;
};

// Filled by CheckEnvironment's caller with the host's data; the add-on fills addOnInfo.
struct API_EnvirParams {
    API_ServerInfo serverInfo;
    API_AddOnInfo addOnInfo;
};

// The application information of APIEnv_ApplicationID. Holds texts by value:
// value-initialise it, never BNClear it.
struct API_ServerApplicationInfo {
    Int32 mainVersion = 0;
    Int32 releaseVersion = 0;
    Int32 buildNum = 0;
    GS::UniString language; // the host's language code, e.g. "GER", "INT"
};

// Selectors of ACAPI_Environment, ACAPI_Goodies and ACAPI_Database: four
// characters as a 32-bit value.
enum API_EnvironmentID {
    APIEnv_ApplicationID = 0x4150504C // 'APPL': par1 API_ServerApplicationInfo*
};

enum API_GoodiesID {
    // 'U2EP': par1 const Int32* user-interface priority, par2 Int32* element priority
    APIAny_UI2ElemPriorityID = 0x55324550
};

enum API_DatabaseID {
    // 'GCAS': par1 GS::Array<API_ElemCategory>* filled with the project's categories
    APIDb_GetElementCategoriesID = 0x47434153
};

// Menus.

enum APIMenuCodeID { MenuCode_UserDef = 12 };

constexpr GSFlags MenuFlag_Default = 0x00000000;
constexpr GSFlags MenuFlag_SeparatorBefore = 0x00000001;

struct API_MenuItemRef {
    short menuResID;
    Int32 itemIndex; // 1 for the first item
};

struct API_MenuParams {
    API_MenuItemRef menuItemRef;
};

// Palettes.

enum API_PaletteMessageID {
    APIPalMsg_ClosePalette = 0,
    APIPalMsg_HidePalette_Begin = 1,
    APIPalMsg_HidePalette_End = 2,
    APIPalMsg_DisableItems_Begin = 3,
    APIPalMsg_DisableItems_End = 4,
    APIPalMsg_OpenPalette = 5,
    APIPalMsg_IsPaletteVisible = 6
};

// Control flags of ACAPI_RegisterModelessWindow: the windows in which the
// palette stays enabled, and how it behaves.
constexpr GSFlags API_PalEnabled_FloorPlan = 0x0001;
constexpr GSFlags API_PalEnabled_Section = 0x0002;
constexpr GSFlags API_PalEnabled_3D = 0x0004;
constexpr GSFlags API_PalEnabled_Detail = 0x0008;
constexpr GSFlags API_PalEnabled_Worksheet = 0x0010;
constexpr GSFlags API_PalEnabled_Layout = 0x0020;
constexpr GSFlags API_PalEnabled_DocumentFrom3D = 0x0040;
constexpr GSFlags API_PalEnabled_Elevation = 0x0080;
constexpr GSFlags API_PalEnabled_InteriorElevation = 0x0100;

// Callbacks the add-on hands to the host (function types; pass pointers).

typedef GSErrCode __ACENV_CALL APIModulCommandProc(GSHandle paramHandle, GSPtr resultData, bool silentMode);
typedef GSErrCode __ACENV_CALL APIMenuCommandProc(const API_MenuParams* menuParams);
typedef void __ACENV_CALL APICommandCallBackProc(GSHandle* paramHandle, GSPtr resultData,
                                                 GSErrCode returnCode);
typedef GSErrCode __ACENV_CALL APIPaletteControlCallBackProc(Int32 referenceID,
                                                             API_PaletteMessageID messageID,
                                                             GS::IntPtr param);

#endif
