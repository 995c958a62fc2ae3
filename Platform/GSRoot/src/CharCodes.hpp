// Conversions between the character codes of C texts and Unicode.
#ifndef GSROOT_CHARCODES_HPP
#define GSROOT_CHARCODES_HPP

#include <string>

#include "Definitions.hpp"

namespace GS {
namespace CharCodes {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Malformed sequences become U+FFFD, one per offending byte.
std::u32string DecodeUTF8(const std::string& utf8);
void AppendUTF8(std::string& out, char32_t codePoint);
std::string EncodeUTF8(const std::u32string& text);

// code is resolved first when it is CC_Default.
std::u32string Decode(const char* text, GSCharCode code);
// Characters that code cannot hold become '?'.
std::string Encode(const std::u32string& text, GSCharCode code);

char32_t ToLower(char32_t codePoint);

} // namespace CharCodes
} // namespace GS

#endif
