/*
 * Moves text between fixed-size char fields in API records and std::string, never reading past a
 * field and cutting only at UTF-8 character boundaries.
 */
#include "Texts.h"

#include <algorithm>
#include <cstring>

namespace hostsim {
namespace api {

std::string fromField(const char* field, std::size_t fieldSize) {
    const void* end = std::memchr(field, '\0', fieldSize);
    const std::size_t length = end != nullptr ? static_cast<const char*>(end) - field : fieldSize;
    return std::string(field, length);
}

void toField(const std::string& text, char* field, std::size_t fieldSize) {
    if (fieldSize == 0) {
        return;
    }
    // For example, "aé" (bytes 61 C3 A9) into a 3-byte field starts at length 2; byte A9 continues
    // a sequence, so the length drops to 1, giving "a".
    std::size_t length = text.size() < fieldSize ? text.size() : fieldSize - 1;
    // Never leave half of a UTF-8 sequence behind.
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    std::copy_n(text.data(), length, field);
    // The rest of the field, terminator included, is filled with zeros.
    std::fill(field + length, field + fieldSize, '\0');
}

} // namespace api
} // namespace hostsim
