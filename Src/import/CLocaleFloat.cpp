#include "CLocaleFloat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <string>
#ifdef __APPLE__
#include <xlocale.h>
#endif

namespace kuImport {
namespace {

// The host (or a plug-in beside us) may switch LC_NUMERIC to a comma locale; buildup texts always
// use a decimal point. newlocale for "C" hands back the library's built-in C locale, so it neither
// allocates nor fails in practice.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

float parseTerminated(const char* text) {
    const locale_t c = cLocale();
    if (c == static_cast<locale_t>(nullptr)) {
        return std::strtof(text, nullptr);
    }
    return strtof_l(text, nullptr, c);
}

float parseSlowly(const char* begin, const char* end) {
    // Fields are slices of a larger text; strtof needs its own terminator or it would skip a
    // blank field's end and read the next field's number.
    const std::size_t length = static_cast<std::size_t>(end - begin);
    char small[64];
    if (length < sizeof small) {
        std::memcpy(small, begin, length);
        small[length] = '\0';
        return parseTerminated(small);
    }
    const std::string copy(begin, end);
    return parseTerminated(copy.c_str());
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Thicknesses are short decimals such as 0.015. With at most seven digits both the digits and
// the power of ten are exact floats, so one float division is rounded exactly as strtof rounds
// (Clinger's fast path). Anything else, exponents and hex included, goes to strtof.
bool parseShortDecimal(const char* begin, const char* end, float& value) {
    static const float powersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const int maxDigits = 7;
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) {
        ++p;
    }
    std::uint32_t digits = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; p != end; ++p) {
        if (isDigit(*p)) {
            digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
            fractionDigits += point ? 1 : 0;
            if (++digitCount > maxDigits) {
                return false;
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A following e, x or p could continue the number in strtof's grammar.
    if (digitCount == 0 || (p != end && std::strchr("eExXpP", *p) != nullptr)) {
        return false;
    }
    const float magnitude = static_cast<float>(digits) / powersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

float readFloatCLocale(const char* begin, const char* end) {
    float value = 0.0f;
    if (parseShortDecimal(begin, end, value)) {
        return value;
    }
    return parseSlowly(begin, end);
}

} // namespace kuImport
