// The simulated host with the add-on's library bound in this process, the two command handlers
// installed, and the link's shared state as it is right after load.
#pragma once

#include <memory>
#include <string>

#include "AddonLibraryHost.h"
#include "Host.h"
#include "HostLoader.h"

namespace linktest {

// The add-on bundle at the install place of the test's host folder (the folder of this test's
// Host.app), where the build put the resource file and the trust-anchor file.
std::string addOnBundlePath();

class InProcessHost : public testsupport::AddonLibraryHost {
public:
    InProcessHost();
};

// The globals of the link as the add-on's static initialisation leaves them, the client token
// aside: tests set one, as the viewer's start does before the link starts.
void resetLinkState(const std::string& token);

} // namespace linktest
