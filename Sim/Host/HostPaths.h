// Where host-sim finds things: everything is resolved from the program's own
// place, <host folder>/Host.app/Contents/MacOS/host-sim.
#ifndef HOSTSIM_HOSTPATHS_H
#define HOSTSIM_HOSTPATHS_H

#include <string>

namespace hostsim {

constexpr const char* addonBundleFromHostFolder =
    "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle";
constexpr const char* addonModuleName = "Kavrel-Uston-Archicad-23-Addon";

// The running program's path (/proc/self/exe); empty when it cannot be read.
std::string ownExecutable();
// The folder that holds Host.app, for a program at
// <host folder>/Host.app/Contents/MacOS/<program>: three folders up from it.
std::string hostFolderOf(const std::string& executable);
// The add-on module at the install place under a host folder.
std::string installedModule(const std::string& hostFolder);

} // namespace hostsim

#endif
