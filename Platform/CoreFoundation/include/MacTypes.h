// The platform's basic scalar types and the generic result codes.
#ifndef KU_PLATFORM_MACTYPES_H
#define KU_PLATFORM_MACTYPES_H

#include <stdint.h>

typedef uint8_t UInt8;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef unsigned char Boolean;
typedef SInt32 OSStatus;

enum { noErr = 0, paramErr = -50 };

#endif
