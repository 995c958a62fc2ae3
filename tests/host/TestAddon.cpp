// A tiny add-on module for the binding tests and the host-sim program tests.
// It writes a debug line from each entry point ("entry <name>"), registers a
// menu whose items make a building material (1), open a palette (2) and make
// one and then throw (3), and installs the command 'TST' v1, which makes a
// building material named after the number of times it ran.
#include <string>

#include "ACAPinc.h"
#include "APICommon.h"
#include "DG.h"
#include "GSException.hpp"
#include "Memory.hpp"

namespace {

constexpr GSType testCommand = 0x545354; // 'TST'
constexpr short testMenu = 32500;
constexpr short testPalette = 32400;
int commandRuns = 0;

GSErrCode makeMaterial(const std::string& name) {
    API_Attribute attribute;
    BNClear(attribute);
    attribute.header.typeID = API_BuildingMaterialID;
    GS::UniString text(name.c_str(), CC_UTF8);
    attribute.header.uniStringNamePtr = &text;
    return ACAPI_Attribute_Create(&attribute, nullptr);
}

short PaletteCallBack(short message, short dialID, short item, DGUserData, DGMessageData) {
    WriteReport("palette %d message %d item %d", dialID, message, item);
    return message == DG_MSG_CLICK && item == DG_CLOSEBOX ? -1 : 0;
}

GSErrCode MenuHandler(const API_MenuParams* params) {
    switch (params->menuItemRef.itemIndex) {
    case 1:
        return ACAPI_CallUndoableCommand("Menu material", [] { return makeMaterial("Menu Material"); });
    case 2:
        DGCreateDockablePalette(ACAPI_GetOwnResModule(), testPalette, ACAPI_GetOwnResModule(),
                                PaletteCallBack, 0, GS::Guid("{ba2dfe04-e0e1-4e2b-84b9-5002a0af886e}"));
        return NoError;
    default:
        return ACAPI_CallUndoableCommand("Thrown", [] {
            makeMaterial("Thrown Material");
            throw GS::GSException("test add-on threw");
            return NoError;
        });
    }
}

GSErrCode TestCommandHandler(GSHandle, GSPtr, bool) {
    ++commandRuns;
    ACAPI_CallUndoableCommand("Command material",
                              [] { return makeMaterial("Command Material " + std::to_string(commandRuns)); });
    return NoError;
}

} // namespace

API_AddonType CheckEnvironment(API_EnvirParams* envir) {
    WriteReport("entry CheckEnvironment");
    RSGetIndString(&envir->addOnInfo.name, 32000, 1, ACAPI_GetOwnResModule());
    return ACAPI_Register_SupportedService(testCommand, 1) == NoError ? APIAddon_Normal : APIAddon_Unknown;
}

GSErrCode RegisterInterface() {
    WriteReport("entry RegisterInterface");
    return ACAPI_Register_Menu(testMenu, 0, MenuCode_UserDef, MenuFlag_SeparatorBefore);
}

GSErrCode Initialize() {
    WriteReport("entry Initialize");
    const GSErrCode command = ACAPI_Install_ModulCommandHandler(testCommand, 1, TestCommandHandler);
    if (command != NoError) {
        return command;
    }
    return ACAPI_Install_MenuHandler(testMenu, MenuHandler);
}

GSErrCode FreeData() {
    WriteReport("entry FreeData");
    return NoError;
}

// Probes for the binding tests, looked up with dlsym.
extern "C" __attribute__((visibility("default"))) GSErrCode TestAddon_KeepInMemory() {
    return ACAPI_KeepInMemory(true);
}

extern "C" __attribute__((visibility("default"))) GSErrCode TestAddon_PostCommand() {
    API_ModulID self{0, 0};
    // The module identifier is the resource file's; the probe asks the host as the add-on would.
    self.developerID = 1263878485u;
    self.localID = 3735928559u;
    return ACAPI_Command_CallFromEventLoop(&self, testCommand, 1, nullptr, false, nullptr);
}
