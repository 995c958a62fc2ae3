// Memory handles (BM) and block memory fills (BN) of the host's base library.
//
// A GSHandle is a char** like the host's: *handle is the block. Handles are
// plain malloc memory, so a handle allocated by the host may be released by
// the add-on and the other way round.
#ifndef GSROOT_MEMORY_HPP
#define GSROOT_MEMORY_HPP

#include "Definitions.hpp"

// Flag of BMAllocateHandle: zero-fill the new block.
constexpr GSFlags ALLOCATE_CLEAR = 2;

// nBytes may be 0 (a valid, empty handle). Answers null for a negative size or
// when the memory cannot be had. actionCode is accepted and not used.
GSHandle BMAllocateHandle(GSSize nBytes, GSFlags flags, short actionCode);
// Releases *handle and sets it to null; a null pointer or null handle is a no-op.
GSErrCode BMKillHandle(GSHandle* handle);
// 0 for a null handle.
GSSize BMGetHandleSize(GSConstHandle handle);

// Argument order as memset's: destination, byte value, number of bytes.
void BNFillMemory(void* ptr, Int32 value, GSSize nBytes);
void BNZeroMemory(void* ptr, GSSize nBytes);
#define BNClear(x) BNZeroMemory(&(x), static_cast<GSSize>(sizeof(x)))

#endif
