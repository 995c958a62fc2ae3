// A fresh simulated host in this process with the add-on library that the test program links bound
// to it: the library's API calls reach this host until the object goes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Host.h"

namespace testsupport {

class AddonLibraryHost {
public:
    // bundle: the add-on bundle whose resources the library reads when it is bound (a path where
    // nothing lies for tests that read none). Throws when the library does not take the host.
    explicit AddonLibraryHost(const std::string& bundle,
                              const hostsim::HostSettings& settings = hostsim::HostSettings());
    // Unbinds: the library's API calls answer that they are not supported again.
    ~AddonLibraryHost();
    AddonLibraryHost(const AddonLibraryHost&) = delete;
    AddonLibraryHost& operator=(const AddonLibraryHost&) = delete;

    hostsim::Host& host() { return simulated; }

    // Lines of one kind that the host recorded, and how often one of them occurs.
    std::vector<std::string> texts(hostsim::ReportKind kind);
    std::size_t count(hostsim::ReportKind kind, const std::string& text);

private:
    hostsim::Host simulated;
};

} // namespace testsupport
