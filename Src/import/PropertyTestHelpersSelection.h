// Walkers over the elements the user has selected. Main thread only.
#ifndef KU_IMPORT_PROPERTY_TEST_HELPERS_SELECTION_H
#define KU_IMPORT_PROPERTY_TEST_HELPERS_SELECTION_H

#include "ACAPinc.h"

namespace PropertyTestHelpers {

// The selected elements' guids in the host's order; empty on any error answer of the host.
// With alert, nothing selected shows an "Error" alert "Please select an element!".
GS::Array<API_Guid> GetSelectedElements(bool alert);

// Call function with the first selected element only, or with each of them in order. With
// alert, an empty selection throws GS::GSException "No selection" (after the alert above);
// without, it does nothing. What function throws passes through.
void CallOnSelectedElem(void (*function)(const API_Guid&), bool alert);
void CallOnAllSelectedElems(void (*function)(const API_Guid&), bool alert);

} // namespace PropertyTestHelpers

#endif
