#include "CFObject.h"

#include <cstdio>
#include <cstdlib>

extern "C" {

const CFAllocatorRef kCFAllocatorDefault = nullptr;

void CFRelease(CFTypeRef cf) {
    if (cf == nullptr) {
        // The platform crashes here too; say why instead of leaving a bare segfault.
        std::fputs("CFRelease called with NULL\n", stderr);
        std::abort();
    }
    // Every reference handed out points at a single-inheritance CFObject subclass, whose base
    // subobject starts the object, so the untyped reference is also the base's address.
    const CFObject* object = static_cast<const CFObject*>(cf);
    if (!object->immortal()) {
        delete object; // NOLINT(cppcoreguidelines-owning-memory): the platform hands out raw references
    }
}

} // extern "C"
