// Character helpers of the host's base library.
#ifndef GSROOT_CH_HPP
#define GSROOT_CH_HPP

#include "Definitions.hpp"

// Copies the zero-terminated source, terminator included, into dest. Like the
// host's, it has no size: the caller's buffer must hold the source.
void CHCopyC(const char* source, char* dest);

#endif
