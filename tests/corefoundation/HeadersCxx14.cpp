/*
 * Takes the address of each CoreFoundation, CoreServices and libproc function into a pointer of
 * the signature the code relies on, so that a declaration with another signature fails to compile
 * as C++14.
 */
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <libproc.h>

// Names every declaration once, so that a C++14-only fault in any of them fails this build.
int corefoundationHeadersCompileAsCxx14() {
    CFURLRef (*create)(CFAllocatorRef, const UInt8*, CFIndex, CFStringEncoding, CFURLRef) =
        CFURLCreateWithBytes;
    Boolean (*path)(CFURLRef, Boolean, UInt8*, CFIndex) = CFURLGetFileSystemRepresentation;
    CFBundleRef (*bundle)() = CFBundleGetMainBundle;
    CFURLRef (*resources)(CFBundleRef) = CFBundleCopyResourcesDirectoryURL;
    OSStatus (*open)(CFURLRef, CFURLRef*) = LSOpenCFURLRef;
    int (*list)(uint32_t, uint32_t, void*, int) = proc_listpids;
    int (*pidPath)(int, void*, uint32_t) = proc_pidpath;
    void (*release)(CFTypeRef) = CFRelease;
    // The sum uses every pointer and the three constants, so each constant must also convert to an
    // integer.
    return (create != nullptr) + (path != nullptr) + (bundle != nullptr) + (resources != nullptr) +
           (open != nullptr) + (list != nullptr) + (pidPath != nullptr) + (release != nullptr) +
           PROC_ALL_PIDS + kCFStringEncodingASCII + noErr;
}
