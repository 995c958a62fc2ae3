/*
 * Parses, generates, formats and compares 128-bit identifiers whose fields follow the byte order
 * of the text form. Parsing clears the guid first, so any failure leaves it null.
 */
#include "Guid.hpp"

#include <cstdio>
#include <cstring>
#include <random>

namespace GS {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the 32 hexadecimal digits of "8-4-4-4-12" into bytes; false for any other form.
bool ParseCanonical(const char* text, size_t length, unsigned char bytes[16]) {
    // Dashes must sit at offsets 8, 13, 18 and 23; each other pair of characters is one byte, high
    // digit first, so "1F" gives 31.
    if (length != 36)
        return false;
    size_t byteIndex = 0;
    for (size_t i = 0; i < length;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return false;
            ++i;
            continue;
        }
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[byteIndex++] = static_cast<unsigned char>(high * 16 + low);
        i += 2;
    }
    return byteIndex == 16;
}

} // namespace

Guid::Guid(const char* text) {
    ConvertFromString(text);
}

GSErrCode Guid::ConvertFromString(const char* text) {
    Clear();
    if (text == nullptr)
        return ErrParam;
    size_t length = std::strlen(text);
    // Braces are stripped only when a 38-character text has both; otherwise the length must
    // already be 36.
    if (length == 38 && text[0] == '{' && text[37] == '}') {
        ++text;
        length -= 2;
    }
    unsigned char bytes[16];
    if (!ParseCanonical(text, length, bytes))
        return ErrParam;
    // Most significant byte first: text starting "01020304" gives timeLow 0x01020304.
    timeLow = (UInt32(bytes[0]) << 24) | (UInt32(bytes[1]) << 16) | (UInt32(bytes[2]) << 8) | bytes[3];
    timeMid = static_cast<UInt16>((bytes[4] << 8) | bytes[5]);
    timeHiAndVersion = static_cast<UInt16>((bytes[6] << 8) | bytes[7]);
    clockSeqHiAndReserved = bytes[8];
    clockSeqLow = bytes[9];
    std::memcpy(node, bytes + 10, 6);
    return NoError;
}

void Guid::Generate() {
    std::random_device device;
    std::uniform_int_distribution<unsigned int> byte(0, 255);
    timeLow = 0;
    for (int i = 0; i < 4; ++i)
        timeLow = (timeLow << 8) | byte(device);
    timeMid = static_cast<UInt16>((byte(device) << 8) | byte(device));
    // Forces version 4 in the top nibble here, and the bits 10 at the top of clockSeqHiAndReserved
    // below, leaving 122 random bits.
    timeHiAndVersion = static_cast<UInt16>((((byte(device) << 8) | byte(device)) & 0x0FFF) | 0x4000);
    clockSeqHiAndReserved = static_cast<UInt8>((byte(device) & 0x3F) | 0x80);
    clockSeqLow = static_cast<UInt8>(byte(device));
    for (UInt8& b : node)
        b = static_cast<UInt8>(byte(device));
}

UniString Guid::ToUniString() const {
    // 36 characters plus the terminator.
    char text[37];
    std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", timeLow, timeMid,
                  timeHiAndVersion, clockSeqHiAndReserved, clockSeqLow, node[0], node[1], node[2], node[3],
                  node[4], node[5]);
    return UniString(text, CC_UTF8);
}

bool Guid::IsNull() const {
    return *this == Guid();
}

void Guid::Clear() {
    *this = Guid();
}

bool Guid::operator==(const Guid& other) const {
    // Compares all 16 bytes at once; the static_assert on the size leaves no room for padding.
    return std::memcmp(this, &other, sizeof(Guid)) == 0;
}

bool Guid::operator<(const Guid& other) const {
    // Orders by the bytes as laid out in memory: a strict order for sorted containers, but on a
    // little-endian machine not the order of the text form.
    return std::memcmp(this, &other, sizeof(Guid)) < 0;
}

} // namespace GS
