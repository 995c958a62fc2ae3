/*
 * Builds the resource text that test bundles are given: an MDID line from the shared developer and
 * local identifiers, then one line each for the string list, menu and dialog entries.
 */
#include "TestResources.h"

namespace hosttest {

std::string standardResources() {
    return "MDID " + std::to_string(testDeveloperID) + " " + std::to_string(testLocalID) +
           "\n"
           "STR 32000 1 Test Add-On\n"
           "STR 32000 2 An add-on for the host's tests\n"
           "MENU 32500 0 Test\n"
           "MENU 32500 1 Open Palette\n"
           "MENU 32500 2 Other\n"
           "DIALOG 32400 0 Test Palette\n"
           "DIALOG 32400 1 Info\n"
           "DIALOG 32400 2 Start\n";
}

} // namespace hosttest
