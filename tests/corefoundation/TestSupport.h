/*
 * Helpers shared by the CoreFoundation tests. URLHolder releases a URL with CFRelease when it
 * leaves scope, makeURL builds a URL from ASCII text, and fileSystemPath reads a URL's path
 * through a buffer of a chosen size.
 */
#ifndef KU_TESTS_COREFOUNDATION_TEST_SUPPORT_H
#define KU_TESTS_COREFOUNDATION_TEST_SUPPORT_H

#include <CoreFoundation/CoreFoundation.h>

#include <memory>
#include <optional>
#include <string>

namespace kuTest {

struct CFReleaser {
    void operator()(CFTypeRef ref) const { CFRelease(ref); }
};
using URLHolder = std::unique_ptr<const __CFURL, CFReleaser>;

// Returns an empty holder when CFURLCreateWithBytes refuses the text. A base, when given, makes
// the text relative to it.
inline URLHolder makeURL(const std::string& text, CFURLRef base = nullptr) {
    return URLHolder(CFURLCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.data()),
                                          static_cast<CFIndex>(text.size()), kCFStringEncodingASCII, base));
}

// The file-system path of url, or nothing when CFURLGetFileSystemRepresentation refuses.
inline std::optional<std::string> fileSystemPath(CFURLRef url, bool resolve = true, CFIndex size = 1024) {
    // A non-zero fill makes c_str stop only at a zero that the call wrote, not at an unwritten
    // byte.
    std::string buffer(static_cast<std::size_t>(size), '\x7f');
    if (!CFURLGetFileSystemRepresentation(url, resolve, reinterpret_cast<UInt8*>(&buffer[0]), size)) {
        return std::nullopt;
    }
    return std::string(buffer.c_str());
}

} // namespace kuTest

#endif
