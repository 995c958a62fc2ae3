// Reference types shared by every CoreFoundation call. Objects answered by a Create or Copy call
// belong to the caller and are given back with CFRelease; those answered by a Get call do not.
#ifndef KU_PLATFORM_CFBASE_H
#define KU_PLATFORM_CFBASE_H

#include <MacTypes.h>

typedef long CFIndex;
typedef const void* CFTypeRef;
typedef const struct __CFAllocator* CFAllocatorRef;

#ifdef __cplusplus
extern "C" {
#endif

// Every allocation here uses the default allocator; this is it (NULL).
extern const CFAllocatorRef kCFAllocatorDefault;

// Gives back an owned object. Like the platform's, it must not be called with NULL.
void CFRelease(CFTypeRef cf);

#ifdef __cplusplus
}
#endif

#endif
