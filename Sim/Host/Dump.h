// The project as stable JSON: attributes by type, elements with their
// settings, properties, classifications, categories, the selection and the
// undo steps. Keys are sorted; lists keep the host's order (indices,
// creation order), so the same project always gives the same text.
#ifndef HOSTSIM_DUMP_H
#define HOSTSIM_DUMP_H

#include <string>

#include "Host.h"
#include "JsonTree.h"

namespace hostsim {

JsonTree dumpTree(Host& host);
// dumpTree, pretty-printed, ending with a line end.
std::string dumpText(Host& host);

} // namespace hostsim

#endif
