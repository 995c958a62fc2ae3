// The form of the client token: a version-4 UUID as text.
#pragma once

#include <string>

namespace testsupport {

// 36 characters, lower-case hexadecimal digits with hyphens at 8, 13, 18 and 23, version 4 and
// the RFC 4122 variant.
bool isVersion4Uuid(const std::string& text);

} // namespace testsupport
