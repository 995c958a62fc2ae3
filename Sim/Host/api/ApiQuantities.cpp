// Quantities of walls, slabs and roofs.
#include <cstring>

#include "ApiCall.h"
#include "ApiSlots.h"
#include "model/Quantities.h"

namespace hostsim {
namespace api {
namespace {

// Copies each field of from into to whose bytes the mask asks for (a set byte).
template <typename T> void copyMasked(const T& from, T& to, const T* mask) {
    // A null mask copies the whole value.
    if (mask == nullptr) {
        to = from;
        return;
    }
    const auto* source = reinterpret_cast<const unsigned char*>(&from);
    const auto* wanted = reinterpret_cast<const unsigned char*>(mask);
    auto* target = reinterpret_cast<unsigned char*>(&to);
    // The copy works byte by byte: a byte of to is overwritten only when the mask's byte at the
    // same offset is non-zero. For example, a mask with only one field's bytes set copies that
    // field and leaves the rest of to as it was.
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        if (wanted[i] != 0) {
            target[i] = source[i];
        }
    }
}

} // namespace

GSErrCode elementGetQuantities(API_Guid elemGuid, const API_QuantityPar* params, API_Quantities* quantities,
                               const API_QuantitiesMask* mask) {
    const ApiCall call("ACAPI_Element_GetQuantities");
    if (call.status() != NoError) {
        return call.status();
    }
    if (params == nullptr || quantities == nullptr) {
        return APIERR_BADPARS;
    }
    const Project& project = call.host().project();
    const StoredElement* element = project.elements.find(elemGuid);
    if (element == nullptr) {
        return APIERR_BADID;
    }
    // Each output part is filled only when its pointer is non-null, so the caller chooses which
    // parts it gets.
    if (quantities->elements != nullptr) {
        API_ElementQuantity computed;
        // Zeroed first; then only the union member for the element's type is computed. The default
        // branch serves roofs.
        std::memset(&computed, 0, sizeof computed);
        switch (element->type()) {
        case API_WallID:
            computed.wall = wallQuantity(*element, project.attributes);
            break;
        case API_SlabID:
            computed.slab = slabQuantity(*element, project.attributes);
            break;
        default:
            computed.roof = roofQuantity(*element, project.attributes);
            break;
        }
        copyMasked(computed, *quantities->elements, mask != nullptr ? &mask->elements : nullptr);
    }
    if (quantities->composites != nullptr) {
        quantities->composites->Clear();
        for (const API_CompositeQuantity& skin : compositeQuantities(*element, project.attributes)) {
            // Each entry starts value-initialised, so its unmasked fields are zero. In
            // *quantities->elements, by contrast, unmasked fields keep the caller's values.
            API_CompositeQuantity entry{};
            copyMasked(skin, entry, mask != nullptr ? &mask->composites : nullptr);
            quantities->composites->Push(entry);
        }
    }
    if (quantities->elemPartQuantities != nullptr) {
        // The array is cleared and stays empty.
        quantities->elemPartQuantities->Clear(); // the host's elements have no parts
    }
    return NoError;
}

} // namespace api
} // namespace hostsim
