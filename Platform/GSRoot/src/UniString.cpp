/*
 * Keeps text as UTF-8 that every constructor passes through decoding and re-encoding, so malformed
 * input bytes are stored as U+FFFD and the string is always valid UTF-8. Searches and comparisons
 * then work on the bytes directly, while lengths and slices decode the text and count UTF-16
 * units.
 */
#include "UniString.hpp"

#include <cstring>

#include "CharCodes.hpp"

namespace GS {
namespace {

USize UTF16Units(char32_t codePoint) {
    return codePoint >= 0x10000 ? 2 : 1;
}

} // namespace

UniString::UniString(const char* cStr) : UniString(cStr, CC_Default) {}

UniString::UniString(const char* cStr, GSCharCode charCode)
    : utf8(CharCodes::EncodeUTF8(CharCodes::Decode(cStr, charCode))) {}

UniString UniString::FromUTF8(const std::string& utf8) {
    UniString result;
    result.utf8 = CharCodes::EncodeUTF8(CharCodes::DecodeUTF8(utf8));
    return result;
}

UniString::CStr UniString::ToCStr(GSCharCode charCode) const {
    return CStr(CharCodes::Encode(CharCodes::DecodeUTF8(utf8), charCode));
}

UniString::CStr UniString::ToCStr(Int32 from, USize range, GSCharCode charCode) const {
    // A negative from counts as 0, and UInt64 keeps first + range from wrapping.
    const UInt64 first = from < 0 ? 0 : static_cast<UInt64>(from);
    const UInt64 last = first + range; // exclusive, in UTF-16 units
    std::u32string part;
    UInt64 unit = 0;
    for (char32_t codePoint : CharCodes::DecodeUTF8(utf8)) {
        // A code point is taken when its first unit falls in the range, so a surrogate pair is
        // never split: in "a", U+1F600, "b" (units 0, 1-2, 3), from 1 with range 1 yields U+1F600.
        if (unit >= first && unit < last)
            part.push_back(codePoint);
        unit += UTF16Units(codePoint);
    }
    return CStr(CharCodes::Encode(part, charCode));
}

USize UniString::GetLength() const {
    USize length = 0;
    // Code points from U+10000 count 2 and all others 1; the text is decoded again on each call.
    for (char32_t codePoint : CharCodes::DecodeUTF8(utf8))
        length += UTF16Units(codePoint);
    return length;
}

bool UniString::Contains(const UniString& part) const {
    // A byte search in valid UTF-8 only matches whole characters; an empty part is found in every
    // string, and it also begins and ends every string.
    return utf8.find(part.utf8) != std::string::npos;
}

bool UniString::BeginsWith(const UniString& part) const {
    return utf8.compare(0, part.utf8.size(), part.utf8) == 0;
}

bool UniString::EndsWith(const UniString& part) const {
    return utf8.size() >= part.utf8.size() &&
           utf8.compare(utf8.size() - part.utf8.size(), part.utf8.size(), part.utf8) == 0;
}

UniString& UniString::ToLowerCase() {
    std::u32string text = CharCodes::DecodeUTF8(utf8);
    for (char32_t& codePoint : text)
        codePoint = CharCodes::ToLower(codePoint);
    utf8 = CharCodes::EncodeUTF8(text);
    return *this;
}

UniString& UniString::Append(const UniString& other) {
    utf8 += other.utf8;
    return *this;
}

UniString operator+(const UniString& left, const UniString& right) {
    UniString result(left);
    result.Append(right);
    return result;
}

bool operator==(const UniString& left, const UniString& right) {
    return left.ToUTF8() == right.ToUTF8();
}
bool operator!=(const UniString& left, const UniString& right) {
    return !(left == right);
}
bool operator==(const UniString& left, const char* right) {
    // A null right side gives the empty string, so it equals an empty UniString.
    return left == UniString(right, CC_UTF8);
}
bool operator==(const char* left, const UniString& right) {
    return right == left;
}
bool operator!=(const UniString& left, const char* right) {
    return !(left == right);
}
bool operator!=(const char* left, const UniString& right) {
    return !(right == left);
}
bool operator<(const UniString& left, const UniString& right) {
    return left.ToUTF8() < right.ToUTF8();
}

} // namespace GS
