/*
 * Reads the host's current selection into an array of guids and hands it, whole or only its first
 * entry, to a function the caller gives. GetSelectedElements is the one reader of the host. Both
 * walkers go through selectedOrThrow, so with alert an empty selection first shows the alert and
 * then throws.
 */
#include "PropertyTestHelpersSelection.h"

#include "DG.h"
#include "GSException.hpp"
#include "Memory.hpp"

namespace {

// The selection, perhaps empty; with alert an empty one throws instead.
GS::Array<API_Guid> selectedOrThrow(bool alert) {
    GS::Array<API_Guid> selected = PropertyTestHelpers::GetSelectedElements(alert);
    if (selected.IsEmpty() && alert) {
        throw GS::GSException(GS::UniString("No selection"), nullptr, 0, nullptr, NoError);
    }
    return selected;
}

} // namespace

namespace PropertyTestHelpers {

GS::Array<API_Guid> GetSelectedElements(bool alert) {
    // Cleared, so that its handle and selection type read safely whatever the host answers.
    API_SelectionInfo selectionInfo;
    BNClear(selectionInfo);
    GS::Array<API_Neig> selNeigs;
    const GSErrCode err = ACAPI_Selection_Get(&selectionInfo, &selNeigs, true, true, API_InsidePartially);
    // The marquee's coordinates handle is released before any return below, whether or not the
    // host call succeeded.
    GSHandle marquee = reinterpret_cast<GSHandle>(selectionInfo.marquee.coords);
    BMKillHandle(&marquee);

    // The alert depends only on this test, while the guids returned below depend only on err.
    const bool nothingSelected = err == APIERR_NOSEL || selectionInfo.typeID == API_SelEmpty;
    if (nothingSelected && alert) {
        (void)DGAlert(DG_ERROR, "Error", "Please select an element!", "", "Ok", "", "");
    }
    GS::Array<API_Guid> guids;
    // Any error, APIERR_NOSEL included, answers an empty array.
    if (err != NoError) {
        return guids;
    }
    for (const API_Neig& neig : selNeigs) {
        guids.Push(neig.guid);
    }
    return guids;
}

void CallOnSelectedElem(void (*function)(const API_Guid&), bool alert) {
    const GS::Array<API_Guid> selected = selectedOrThrow(alert);
    if (!selected.IsEmpty()) {
        // Only index 0 is used, so the host's order decides which element this is.
        function(selected[0]);
    }
}

void CallOnAllSelectedElems(void (*function)(const API_Guid&), bool alert) {
    for (const API_Guid& guid : selectedOrThrow(alert)) {
        function(guid);
    }
}

} // namespace PropertyTestHelpers
