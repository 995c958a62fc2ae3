#ifndef KU_TESTS_COREFOUNDATION_TEST_SUPPORT_H
#define KU_TESTS_COREFOUNDATION_TEST_SUPPORT_H

#include <CoreFoundation/CoreFoundation.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace kuTest {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

struct CFReleaser {
    void operator()(CFTypeRef ref) const { CFRelease(ref); }
};
using URLHolder = std::unique_ptr<const __CFURL, CFReleaser>;

inline URLHolder makeURL(const std::string& text, CFURLRef base = nullptr) {
    return URLHolder(CFURLCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.data()),
                                          static_cast<CFIndex>(text.size()), kCFStringEncodingASCII, base));
}

// The file-system path of url, or nothing when CFURLGetFileSystemRepresentation refuses.
inline std::optional<std::string> fileSystemPath(CFURLRef url, bool resolve = true, CFIndex size = 1024) {
    std::string buffer(static_cast<std::size_t>(size), '\x7f');
    if (!CFURLGetFileSystemRepresentation(url, resolve, reinterpret_cast<UInt8*>(&buffer[0]), size)) {
        return std::nullopt;
    }
    return std::string(buffer.c_str());
}

} // namespace kuTest

#endif
