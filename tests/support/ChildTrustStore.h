// A test's own certificate authority trusted by a child process alone: the system's CA bundle plus
// the test root, mounted over the system's one in a mount namespace of the child's own, the way a
// user adds a certificate to the trust store of their own machine.
#pragma once

#include <filesystem>

namespace testsupport {

// Writes the system's CA bundle followed by the root certificate to target.
void writeTrustBundle(const std::filesystem::path& root, const std::filesystem::path& target);

// Between fork and exec of a test's child, where only async-signal-safe calls may run: mounts the
// bundle over the system's one for this child and what it starts (needs CAP_SYS_ADMIN). A child
// that cannot ends, through failInChild.
void trustBundleInChild(const char* bundle);

// Ends a child before its exec: says what failed and why on its standard error, exit status 126.
[[noreturn]] void failInChild(const char* what);

} // namespace testsupport
