/*
 * Makes guids from two 64-bit draws of the seeded engine, and writes a guid as upper-case hex
 * text.
 */
#include "GuidSource.h"

#include <cstdio>

#include "GuidOrder.h"

namespace hostsim {

API_Guid GuidSource::next() {
    const std::uint64_t high = engine();
    const std::uint64_t low = engine();
    API_Guid guid;
    guid.time_low = static_cast<UInt32>(high >> 32);
    guid.time_mid = static_cast<UShort>(high >> 16);
    // Takes the low 12 bits of the first draw and adds version nibble 4; that nibble alone keeps
    // the guid from ever being null.
    guid.time_hi_and_version = static_cast<UShort>((high & 0x0FFF) | 0x4000);
    // The top two bits are forced to 10, the variant marker; bits 56 to 61 of the second draw fill
    // the rest.
    guid.clock_seq_hi_and_reserved = static_cast<UChar>(((low >> 56) & 0x3F) | 0x80);
    guid.clock_seq_low = static_cast<UChar>(low >> 48);
    for (int i = 0; i < 6; ++i) {
        guid.node[i] = static_cast<UChar>(low >> (8 * (5 - i)));
    }
    return guid;
}

std::string guidText(const API_Guid& guid) {
    // Holds the 36 characters of the 8-4-4-4-12 form plus the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(guid.time_low), static_cast<unsigned>(guid.time_mid),
                  static_cast<unsigned>(guid.time_hi_and_version),
                  static_cast<unsigned>(guid.clock_seq_hi_and_reserved),
                  static_cast<unsigned>(guid.clock_seq_low), static_cast<unsigned>(guid.node[0]),
                  static_cast<unsigned>(guid.node[1]), static_cast<unsigned>(guid.node[2]),
                  static_cast<unsigned>(guid.node[3]), static_cast<unsigned>(guid.node[4]),
                  static_cast<unsigned>(guid.node[5]));
    return text;
}

} // namespace hostsim
