/*
 * Copies a C text with its terminator; overlap is allowed and null is ignored.
 */
#include "CH.hpp"

#include <cstring>

void CHCopyC(const char* source, char* dest) {
    if (source == nullptr || dest == nullptr)
        return;
    std::memmove(dest, source, std::strlen(source) + 1);
}
