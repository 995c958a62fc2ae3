// host-sim's command line: the host's settings, the faults to inject, the
// add-on module and the script.
#ifndef HOSTSIM_COMMANDLINE_H
#define HOSTSIM_COMMANDLINE_H

#include <string>
#include <utility>
#include <vector>

#include "Host.h"

namespace hostsim {

struct CommandLine {
    HostSettings settings;
    std::vector<std::pair<std::string, GSErrCode>> faults;
    // Absolute; empty: the module at the install place.
    std::string addonPath;
    // Empty: standard input.
    std::string scriptPath;
    bool help = false;
};

extern const char* const commandLineUsage;

// False, with what is wrong and what is allowed in error, for a command line
// that host-sim does not take. Stops at --help.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);

} // namespace hostsim

#endif
