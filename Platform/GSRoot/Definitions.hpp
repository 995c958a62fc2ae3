// Basic types and constants of the host's base library, as the add-on and the
// simulated host spell them.
#ifndef GSROOT_DEFINITIONS_HPP
#define GSROOT_DEFINITIONS_HPP

#include <cstddef>
#include <cstdint>

typedef std::int8_t Int8;
typedef std::uint8_t UInt8;
typedef std::int16_t Int16;
typedef std::uint16_t UInt16;
typedef std::int32_t Int32;
typedef std::uint32_t UInt32;
typedef std::int64_t Int64;
typedef std::uint64_t UInt64;
typedef unsigned char UChar;
typedef unsigned short UShort;

typedef UInt32 USize;
typedef UInt32 UIndex;
constexpr USize MaxUSize = 0xFFFFFFFFu;

typedef Int32 GSErrCode;
typedef UInt32 GSType;
typedef Int32 GSSize;
typedef UInt32 GSFlags;
typedef char* GSPtr;
typedef const char* GSConstPtr;
typedef char** GSHandle;
typedef const char* const* GSConstHandle;
typedef short GSResID;
typedef Int32 GSResModule;

constexpr GSErrCode NoError = 0;
// The base library's "bad parameter" code (the classic -50).
constexpr GSErrCode ErrParam = -50;
// The base library's "not enough memory" code (the classic -108).
constexpr GSErrCode ErrMemoryFull = -108;

// Character codes a C text can be read in or written to.
// CC_Default means "whatever the host's default code is": the host sets it
// through its function table (see GSRootHost.hpp). CC_WestEuropean is the
// single-byte Windows-1252 code page.
enum GSCharCode { CC_Default = 0, CC_WestEuropean = 1, CC_UTF8 = 99 };

namespace GS {
typedef std::intptr_t IntPtr;
typedef std::uintptr_t UIntPtr;
typedef std::uint16_t uchar_t;
} // namespace GS

#endif
