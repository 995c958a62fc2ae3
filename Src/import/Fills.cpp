/*
 * Adjusts named fill types of the project. Each table row is looked up by name and its definition
 * tables are read. The fill is then modified to scale with the plan, with the row's spacing in
 * both directions.
 */
#include "Fills.h"

#include "ACAPinc.h"
#include "APICommon.h"
#include "CH.hpp"
#include "HostGuards.h"
#include "Memory.hpp"

namespace {

struct fillRow {
    const char* name; // UTF-8, as the host's 8-bit name field holds it
    double spacing;
};

const fillRow internationalFills[] = {
    {"Concrete Block", 0.0003},
    {"Rigid Insulation", 0.00005},
    {"Masonry Block", 0.00032},
    {"Plaster", 0.00022},
};

// A hex escape runs on through every hex digit, so the literal is split before a following letter
// could be read as one.
const fillRow germanFills[] = {
    {"Beton, Fertigteil", 0.00005},
    {"Verputz", 0.00022},
    {"Gu\xC3\x9F"
     "asphalt",
     0.0003},
    {"MW Ziegel", 0.00032},
};

// Every failure is silent: a project without one of the fill types still gets the others.
void adjustFill(const fillRow& row) {
    API_Attribute attrib;
    BNFillMemory(&attrib, 0, sizeof(attrib));
    kuImport::ownedAttrDefs definitions;
    attrib.header.typeID = API_FilltypeID;
    CHCopyC(row.name, attrib.header.name);
    if (ACAPI_Attribute_Get(&attrib) != NoError) {
        return;
    }
    // Definitions are read so that Modify gets the fill's own definition tables back, and
    // ownedAttrDefs frees them afterwards.
    if (ACAPI_Attribute_GetDef(attrib.header.typeID, attrib.header.index, &definitions.defs) != NoError) {
        return;
    }
    attrib.header.flags |= APIFill_ScaleWithPlan;
    attrib.filltype.hXSpac = row.spacing;
    attrib.filltype.hYSpac = row.spacing;
    (void)ACAPI_Attribute_Modify(&attrib, &definitions.defs);
}

} // namespace

void changeFill() {
    WriteReport("Change Fill start !");
    for (const fillRow& row : internationalFills) {
        adjustFill(row);
    }
}

void changeFillGerman() {
    WriteReport("change fill start GERMAN!!!");
    for (const fillRow& row : germanFills) {
        adjustFill(row);
    }
}
