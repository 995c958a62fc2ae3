#include <cstdarg>
#include <cstdio>

#include "ACAPinc.h"
#include "APICommon.h"
#include "DBPrintf.hpp"

void WriteReport(const char* format, ...) {
    if (format == nullptr)
        return;
    // 511 characters and the terminator; vsnprintf cuts a longer text there.
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (length < 0)
        buffer[0] = '\0';
    // Through "%s" so that a '%' in the text reaches the output unchanged.
    DBPrintf("%s\n", buffer);
}

void WriteReport_Err(const char* info, GSErrCode err) {
    ACAPI_WriteReport("%s: %s", true, info != nullptr ? info : "", ErrID_To_Name(err));
}
