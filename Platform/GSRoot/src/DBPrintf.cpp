/*
 * Formats printf-style text into a buffer sized exactly for it and hands it to the host's debug
 * sink; a null format or a formatting error writes nothing.
 */
#include "DBPrintf.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "HostHooksInternal.hpp"

void DBPrintf(const char* format, ...) {
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length >= 0) {
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        GS::HostHooks::WriteDebugOutput(text.data());
    }
    va_end(args);
}
