// LaunchServices: opening a URL with the user's default application.
#ifndef KU_PLATFORM_CORESERVICES_H
#define KU_PLATFORM_CORESERVICES_H

#include <CoreFoundation/CoreFoundation.h>

enum { kLSLaunchFailedErr = -10810, kLSApplicationNotFoundErr = -10814 };

#ifdef __cplusplus
extern "C" {
#endif

// Opens inURL with the desktop's opener ("xdg-open", or the program named by the environment
// variable KU_URL_OPENER), which gets the URL as its one argument; no shell is involved. Answers
// noErr once the opener has handed the URL on, paramErr for a NULL URL, kLSApplicationNotFoundErr
// when there is no opener and kLSLaunchFailedErr when it fails. outLaunchedURL, when not NULL,
// receives an owned copy of the URL.
OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL);

#ifdef __cplusplus
}
#endif

#endif
