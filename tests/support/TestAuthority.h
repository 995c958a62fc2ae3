// The local test authority: its root, and the server certificates it signed, made at build time.
#pragma once

#include <string>

namespace testsupport {

// A file of the authority's folder, e.g. "root.pem" or "server.key".
std::string testca(const std::string& file);

} // namespace testsupport
