// The resource file that the host's tests give the add-on library they bind.
#ifndef TESTS_HOST_TESTRESOURCES_H
#define TESTS_HOST_TESTRESOURCES_H

#include <string>

namespace hosttest {

// The module identifier every test resource file declares.
constexpr unsigned testDeveloperID = 1263878485u;
constexpr unsigned testLocalID = 3735928559u;

// MDID, a string list 32000, menu 32500 with two items and dialog 32400.
std::string standardResources();

} // namespace hosttest

#endif
