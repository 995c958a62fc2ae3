/*
 * Checks the text against the version-4 UUID form one character at a time, then checks the version
 * and variant digits.
 */
#include "Uuid.h"

namespace testsupport {

bool isVersion4Uuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (hyphen ? c != '-' : !hexDigit) {
            return false;
        }
    }
    // Position 14 holds the version digit. Position 19 holds the variant digit, whose top two bits
    // 10 allow only 8, 9, a or b.
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

} // namespace testsupport
