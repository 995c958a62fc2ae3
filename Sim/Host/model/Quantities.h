// Quantities of walls, slabs and roofs, computed from their geometry and the
// thickness of their structure.
#ifndef HOSTSIM_MODEL_QUANTITIES_H
#define HOSTSIM_MODEL_QUANTITIES_H

#include <vector>

#include "Attributes.h"
#include "Elements.h"

namespace hostsim {

// The element's own thickness, or its composite's total when it is built of one.
double structureThickness(const StoredElement& element, const AttributeSet& attributes);

API_WallQuantity wallQuantity(const StoredElement& wall, const AttributeSet& attributes);
API_SlabQuantity slabQuantity(const StoredElement& slab, const AttributeSet& attributes);
API_RoofQuantity roofQuantity(const StoredElement& roof, const AttributeSet& attributes);

// One entry per skin of the element's composite (none for another structure).
std::vector<API_CompositeQuantity> compositeQuantities(const StoredElement& element,
                                                       const AttributeSet& attributes);

} // namespace hostsim

#endif
