#ifndef KU_PLATFORM_CFURL_H
#define KU_PLATFORM_CFURL_H

#include <CoreFoundation/CFBase.h>

typedef const struct __CFURL* CFURLRef;
typedef UInt32 CFStringEncoding;

enum { kCFStringEncodingASCII = 0x0600, kCFStringEncodingUTF8 = 0x08000100 };

#ifdef __cplusplus
extern "C" {
#endif

// A URL from its bytes in the given encoding, relative to baseURL when one is given. NULL when the
// bytes are not a URL: not readable in the encoding, empty, or holding a character that a URL
// cannot hold unescaped (controls, space, and " < > \ ^ ` { | }).
CFURLRef CFURLCreateWithBytes(CFAllocatorRef allocator, const UInt8* URLBytes, CFIndex length,
                              CFStringEncoding encoding, CFURLRef baseURL);

// Writes the file-system path of a file URL, zero-terminated, into buffer. False when the URL is
// no file URL or the path with its terminating zero does not fit in maxBufLen bytes.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen);

#ifdef __cplusplus
}
#endif

#endif
