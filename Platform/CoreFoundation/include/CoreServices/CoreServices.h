// LaunchServices: opening a URL with the user's default application.
#ifndef KU_PLATFORM_CORESERVICES_H
#define KU_PLATFORM_CORESERVICES_H

#include <CoreFoundation/CoreFoundation.h>

enum { kLSLaunchFailedErr = -10810, kLSApplicationNotFoundErr = -10814 };

#ifdef __cplusplus
extern "C" {
#endif

// Opens inURL with the desktop's opener ("xdg-open", or the program named by the environment
// variable KU_URL_OPENER), which gets the URL as its one argument; no shell is involved. Returns
// as soon as the opener runs, without waiting for it to end (an opener may hand over to a browser
// in the foreground); nothing of it is left to reap. Answers noErr once the opener runs, paramErr
// for a NULL URL, kLSApplicationNotFoundErr when there is no opener and kLSLaunchFailedErr when it
// cannot be started. outLaunchedURL, when not NULL, receives an owned copy of the URL.
OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL);

#ifdef __cplusplus
}
#endif

#endif
