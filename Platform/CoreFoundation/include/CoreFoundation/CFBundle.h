#ifndef KU_PLATFORM_CFBUNDLE_H
#define KU_PLATFORM_CFBUNDLE_H

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFURL.h>

typedef struct __CFBundle* CFBundleRef;

#ifdef __cplusplus
extern "C" {
#endif

// The running application's bundle (not owned): for an executable at
// <folder>/<Name>.app/Contents/MacOS/<program> that is <folder>/<Name>.app; an executable outside
// that layout is its own folder's bundle. The executable is the running one, or the path in the
// environment variable KU_CF_MAIN_EXECUTABLE when that is set (tests and tools place a host there).
// NULL when the executable cannot be found.
CFBundleRef CFBundleGetMainBundle(void);

// The bundle's resources folder (owned): <bundle>/Contents/Resources relative to the bundle's URL.
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);

#ifdef __cplusplus
}
#endif

#endif
