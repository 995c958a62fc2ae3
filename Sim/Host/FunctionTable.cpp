/*
 * Fills the host's function table for the add-on, pointing each slot at the matching function in
 * the api namespace. The table is returned by value together with the add-on's bundle path.
 */
#include "FunctionTable.h"

#include <cstring>

#include "api/ApiSlots.h"

namespace hostsim {

API_HostFunctionTable makeFunctionTable(const char* bundlePath) {
    API_HostFunctionTable table;
    // Zeroing first leaves any slot not assigned below, and any padding, as zero.
    std::memset(&table, 0, sizeof table);
    // structSize records the size of the table as this host builds it.
    table.structSize = sizeof(API_HostFunctionTable);
    table.addOnBundlePath = bundlePath;

    // debugOutput and defaultCharCode have no entry among the fault names in Faults.cpp, so a
    // fault setting cannot name them; writeReport can, as ACAPI_WriteReport.
    table.debugOutput = api::debugOutput;
    table.defaultCharCode = api::defaultCharCode;
    table.writeReport = api::writeReport;

    // These registration and handler slots correspond by name to the first five fault names in
    // Faults.cpp.
    table.keepInMemory = api::keepInMemory;
    table.registerSupportedService = api::registerSupportedService;
    table.registerMenu = api::registerMenu;
    table.installModulCommandHandler = api::installModulCommandHandler;
    table.installMenuHandler = api::installMenuHandler;

    table.commandTest = api::commandTest;
    table.commandCallFromEventLoop = api::commandCallFromEventLoop;
    table.callUndoableCommand = api::callUndoableCommand;

    table.registerModelessWindow = api::registerModelessWindow;
    table.unregisterModelessWindow = api::unregisterModelessWindow;

    // environment, goodies and database each take one slot; they correspond by name to
    // ACAPI_Environment, ACAPI_Goodies and ACAPI_Database.
    table.environment = api::environment;
    table.goodies = api::goodies;
    table.database = api::database;

    table.attributeGet = api::attributeGet;
    table.attributeGetDef = api::attributeGetDef;
    table.attributeModify = api::attributeModify;
    table.attributeCreate = api::attributeCreate;
    table.attributeCreateExt = api::attributeCreateExt;
    table.attributeGetNum = api::attributeGetNum;

    table.elementGetDefaults = api::elementGetDefaults;
    table.elementCreate = api::elementCreate;
    table.elementGet = api::elementGet;
    table.elementGetElemList = api::elementGetElemList;
    table.elementGetQuantities = api::elementGetQuantities;
    table.elementGetPropertyDefinitions = api::elementGetPropertyDefinitions;
    table.elementGetPropertyValue = api::elementGetPropertyValue;
    table.elementSetProperty = api::elementSetProperty;
    table.elementIsPropertyDefinitionAvailable = api::elementIsPropertyDefinitionAvailable;
    table.elementListAddProperty = api::elementListAddProperty;
    table.elementGetClassificationItems = api::elementGetClassificationItems;
    table.elementGetCategoryValue = api::elementGetCategoryValue;

    table.propertyGetPropertyGroups = api::propertyGetPropertyGroups;
    table.propertyGetPropertyGroup = api::propertyGetPropertyGroup;
    table.propertyCreatePropertyGroup = api::propertyCreatePropertyGroup;
    table.propertyGetPropertyDefinitions = api::propertyGetPropertyDefinitions;
    table.propertyGetPropertyDefinition = api::propertyGetPropertyDefinition;
    table.propertyCreatePropertyDefinition = api::propertyCreatePropertyDefinition;
    table.propertyChangePropertyDefinition = api::propertyChangePropertyDefinition;

    table.selectionGet = api::selectionGet;

    // Among the dialog slots, only DGCreateDockablePalette, DGIsDialogOpen and DGAlert are fault
    // names in Faults.cpp. dgDestroyPalette, dgShowModelessDialog, dgSetFocus and the
    // process-event and move-grow slots cannot be named in a fault setting.
    table.dgCreateDockablePalette = api::dgCreateDockablePalette;
    table.dgDestroyPalette = api::dgDestroyPalette;
    table.dgIsDialogOpen = api::dgIsDialogOpen;
    table.dgShowModelessDialog = api::dgShowModelessDialog;
    table.dgSetFocus = api::dgSetFocus;
    table.dgBeginProcessEvents = api::dgBeginProcessEvents;
    table.dgBeginMoveGrowItems = api::dgBeginMoveGrowItems;
    table.dgEndMoveGrowItems = api::dgEndMoveGrowItems;
    table.dgAlert = api::dgAlert;
    return table;
}

} // namespace hostsim
