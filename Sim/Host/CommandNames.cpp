/*
 * Labels a four-byte command identifier for reports: its bytes, high byte first, quoted when all
 * are printable, otherwise eight hex digits, then the version.
 */
#include "CommandNames.h"

#include <cstdio>

namespace hostsim {

std::string commandName(GSType command, Int32 version) {
    std::string letters;
    bool printable = true;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(command >> shift);
        // Only leading zero bytes are skipped; a zero after a letter makes the label hexadecimal.
        if (c == 0 && letters.empty()) {
            continue;
        }
        printable = printable && c >= 0x20 && c < 0x7F;
        letters += static_cast<char>(c);
    }
    char text[48];
    if (printable && !letters.empty()) {
        std::snprintf(text, sizeof text, "'%s' v%d", letters.c_str(), static_cast<int>(version));
    } else {
        std::snprintf(text, sizeof text, "0x%08X v%d", static_cast<unsigned>(command),
                      static_cast<int>(version));
    }
    return text;
}

} // namespace hostsim
