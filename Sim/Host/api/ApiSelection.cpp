// The selection.
#include <cstring>

#include "ApiCall.h"
#include "ApiSlots.h"
#include "Memory.hpp"

namespace hostsim {
namespace api {
namespace {

API_NeigID neigOf(API_ElemTypeID type) {
    switch (type) {
    case API_WallID:
        return APINeig_Wall;
    case API_SlabID:
        return APINeig_Slab;
    case API_RoofID:
        return APINeig_Roof;
    default:
        return APINeig_None;
    }
}

} // namespace

GSErrCode selectionGet(API_SelectionInfo* selectionInfo, GS::Array<API_Neig>* selNeigs, bool /*onlyEditable*/,
                       bool /*ignorePartialSelection*/, API_SelRelativePosID /*relativePos*/) {
    const ApiCall call("ACAPI_Selection_Get");
    if (call.status() != NoError) {
        return call.status();
    }
    if (selectionInfo == nullptr) {
        return APIERR_BADPARS;
    }
    const Project& project = call.host().project();
    GS::Array<API_Neig> selected;
    for (const API_Guid& guid : call.host().selection()) {
        // An element that an undo took away is no longer selected.
        if (const StoredElement* element = project.elements.find(guid)) {
            API_Neig neig;
            std::memset(&neig, 0, sizeof neig);
            neig.neigID = neigOf(element->type());
            neig.guid = guid;
            selected.Push(neig);
        }
    }
    // The record is filled on every answer, its marquee handle included,
    // which the caller releases.
    std::memset(selectionInfo, 0, sizeof *selectionInfo);
    selectionInfo->marquee.coords = reinterpret_cast<API_Coord**>(BMAllocateHandle(0, ALLOCATE_CLEAR, 0));
    selectionInfo->typeID = selected.IsEmpty() ? API_SelEmpty : API_SelOfElements;
    selectionInfo->sel_nElem = static_cast<Int32>(selected.GetSize());
    selectionInfo->sel_nElemEdit = selectionInfo->sel_nElem;
    if (selNeigs != nullptr) {
        *selNeigs = selected;
    }
    return selected.IsEmpty() ? APIERR_NOSEL : NoError;
}

} // namespace api
} // namespace hostsim
