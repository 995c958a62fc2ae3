// What the opaque reference types stand for. Every object handed out derives from CFObject, so
// CFRelease can give any of them back through the one pointer type.
#ifndef KU_PLATFORM_CFOBJECT_H
#define KU_PLATFORM_CFOBJECT_H

#include <CoreFoundation/CoreFoundation.h>

#include <string>
#include <utility>

struct CFObject {
    CFObject() = default;
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;
    virtual ~CFObject() = default;
    // Objects answered by a Get call live as long as the process; releasing them does nothing.
    virtual bool immortal() const { return false; }
};

// A URL as its text, and the absolute URL it is relative to (empty when it is absolute itself).
struct __CFURL final : CFObject {
    __CFURL(std::string text, std::string baseText) : string(std::move(text)), base(std::move(baseText)) {}
    std::string string;
    std::string base;
};

struct __CFBundle final : CFObject {
    __CFBundle(std::string folder, bool application) : path(std::move(folder)), appBundle(application) {}
    bool immortal() const override { return true; }
    std::string path;
    // <Name>.app/Contents/... layout; otherwise a plain folder holding the executable.
    bool appBundle;
};

namespace kuCF {

// "file://" URL text for an absolute path, with the bytes a URL cannot hold escaped as %XX.
std::string fileURLText(const std::string& path, bool directory);

// The URL resolved against its base, as absolute URL text.
std::string resolvedText(const __CFURL& url);

} // namespace kuCF

#endif
