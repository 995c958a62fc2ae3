// The CoreFoundation calls the add-on makes: bundles, URLs and releasing them.
#ifndef KU_PLATFORM_COREFOUNDATION_H
#define KU_PLATFORM_COREFOUNDATION_H

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>

#endif
