// The table of API functions the host hands to an add-on when it binds it.
#ifndef HOSTSIM_FUNCTIONTABLE_H
#define HOSTSIM_FUNCTIONTABLE_H

#include "HostTable.h"

namespace hostsim {

// Every slot filled with the host's function; bundlePath must outlive the
// binding call (the add-on library copies it).
API_HostFunctionTable makeFunctionTable(const char* bundlePath);

} // namespace hostsim

#endif
