// Readable names of add-on commands for the host's reports.
#ifndef HOSTSIM_COMMANDNAMES_H
#define HOSTSIM_COMMANDNAMES_H

#include <string>

#include "Definitions.hpp"

namespace hostsim {

// 'IMP' version 1 reads "'IMP' v1"; an identifier with unprintable bytes in hexadecimal.
std::string commandName(GSType command, Int32 version);

} // namespace hostsim

#endif
