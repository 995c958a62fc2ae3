/*
 * Converts between UTF-32 and the bytes of C texts, and lower-cases single code points. Only
 * CC_UTF8 is treated as UTF-8; every other code, once CC_Default is resolved through the host
 * hook, is read and written as Windows-1252. Malformed UTF-8 never fails: each offending byte
 * becomes one U+FFFD, which keeps UniString's storage valid.
 */
#include "CharCodes.hpp"

#include <cstring>

#include "GSRootHost.hpp"

namespace GS {
namespace CharCodes {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned bytes stand for the C1
// control of the same number, as browsers read them.
const char32_t windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Asks the host hook on every call, so a changed default applies to the next conversion.
GSCharCode Resolve(GSCharCode code) {
    return code == CC_Default ? HostHooks::GetDefaultCharCode() : code;
}

// Bytes below 0x80 and from 0xA0 up equal their code points; only 0x80..0x9F go through the table.
char32_t DecodeWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return windows1252High[byte - 0x80];
    return byte;
}

// Tries the identity ranges first, then searches the table one entry at a time; a code point found
// nowhere, such as U+4E2D, becomes '?'.
char EncodeWindows1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (unsigned i = 0; i < 32; ++i) {
        if (windows1252High[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Length of the sequence that starts with lead, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    // 0xC0, 0xC1 and 0xF5 up cannot lead, as they would only start overlong or out-of-range forms;
    // continuation bytes 0x80..0xBF give 0 too.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

std::u32string DecodeUTF8(const std::string& utf8) {
    std::u32string result;
    result.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[pos]);
        const int length = SequenceLength(lead);
        if (length == 1) {
            result.push_back(lead);
            ++pos;
            continue;
        }
        // A bad lead, or a sequence cut off by the end of the text, fails before any continuation
        // byte is read.
        bool valid = length != 0 && pos + static_cast<size_t>(length) <= utf8.size();
        char32_t codePoint = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        // Stops at the first byte that is not 10xxxxxx; only the lead is then replaced and the
        // scan resumes one byte on, so E2 41 42 gives U+FFFD, 'A', 'B'.
        for (int i = 1; valid && i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(utf8[pos + static_cast<size_t>(i)]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        if (valid && length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
            valid = false;
        if (valid && length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF))
            valid = false;
        if (valid) {
            result.push_back(codePoint);
            pos += static_cast<size_t>(length);
        } else {
            result.push_back(ReplacementCharacter);
            ++pos;
        }
    }
    return result;
}

// Picks 1 to 4 bytes by the value's range; U+00E9, for example, gives C3 A9.
void AppendUTF8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string EncodeUTF8(const std::u32string& text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t codePoint : text)
        AppendUTF8(result, codePoint);
    return result;
}

// A null text gives an empty result; both paths stop at the first NUL byte.
std::u32string Decode(const char* text, GSCharCode code) {
    if (text == nullptr)
        return std::u32string();
    if (Resolve(code) == CC_UTF8)
        return DecodeUTF8(text);
    std::u32string result;
    for (const char* p = text; *p != '\0'; ++p)
        result.push_back(DecodeWindows1252(static_cast<unsigned char>(*p)));
    return result;
}

std::string Encode(const std::u32string& text, GSCharCode code) {
    if (Resolve(code) == CC_UTF8)
        return EncodeUTF8(text);
    std::string result;
    result.reserve(text.size());
    for (char32_t codePoint : text)
        result.push_back(EncodeWindows1252(codePoint));
    return result;
}

// One code point in, one out: ASCII and Latin-1 capitals except U+00D7 move up 0x20, as do Greek
// U+0391..U+03A9 without the unassigned U+03A2 and Cyrillic U+0410..U+042F, while U+0400..U+040F
// move up 0x50; everything outside these ranges and Latin Extended-A is returned unchanged.
char32_t ToLower(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs capital and small letters, mostly even/odd.
        if (c == 0x130)
            return 'i';
        if (c == 0x178)
            return 0xFF;
        // Capitals sit on odd values in these two runs, so U+0139 gives U+013A; elsewhere they are
        // even, so U+0100 gives U+0101, and U+0138, U+0149 and U+017F stay as they are.
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddCapitals)
            return (c % 2 == 1) ? c + 1 : c;
        if (c != 0x138 && c != 0x149 && c != 0x17F)
            return (c % 2 == 0) ? c + 1 : c;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

} // namespace CharCodes
} // namespace GS
