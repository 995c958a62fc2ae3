// A throw-away add-on bundle folder with a resource file, for binding an
// add-on library to a host in tests.
#ifndef TESTS_HOST_TESTBUNDLE_H
#define TESTS_HOST_TESTBUNDLE_H

#include <string>

#include "TestFolder.h"

namespace hosttest {

// The module identifier every test resource file declares.
constexpr unsigned testDeveloperID = 1263878485u;
constexpr unsigned testLocalID = 3735928559u;

class TestBundle {
public:
    // A bundle whose resource file holds resourceText.
    explicit TestBundle(const std::string& resourceText);
    TestBundle(const TestBundle&) = delete;
    TestBundle& operator=(const TestBundle&) = delete;

    const std::string& path() const { return folder; }

    // MDID, a string list 32000, menu 32500 with two items and dialog 32400.
    static std::string standardResources();

private:
    testsupport::TestFolder root{"hostsim-bundle"};
    std::string folder;
};

} // namespace hosttest

#endif
