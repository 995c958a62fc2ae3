/*
 * Checks the C-locale float reader against std::strtof. It first compares the two on many
 * generated short decimals with varied prefixes and trailing text. It then checks fixed grammar
 * cases: bare signs and points, hexadecimal forms, dangling exponents, leading whitespace,
 * rounding past 24 bits, negative zero and overflow to infinity.
 */
#include "CLocaleFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Passes the string as a begin/end pointer pair, so the reader sees no terminator and must stop at
// the end pointer.
float read(const std::string& text) {
    return kuImport::readFloatCLocale(text.data(), text.data() + text.size());
}

// The reader takes a shortcut for short decimals; it must round exactly as strtof does.
TEST(CLocaleFloatTest, MatchesStrtofOnGeneratedNumbers) {
    // A fixed seed keeps every run on the same 200000 inputs, so a failing text printed in the
    // message can be reproduced.
    std::mt19937 random(20231214u);
    const char* const prefixes[] = {"", "-", "+", " ", "00"};
    const char* const suffixes[] = {"", "\r", "m", "e", "e3", "E-2", "x", ".", ".5", " 7", "p1"};
    for (int i = 0; i < 200000; ++i) {
        std::string text = prefixes[random() % 5];
        const unsigned digits = 1 + random() % 9;
        // point ranges from 0 to digits+1, and the loop only inserts a point when point is below
        // digits. For example, digits 3 with point 4 gives a text such as "123" with no point.
        const unsigned point = random() % (digits + 2);
        for (unsigned d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + random() % 10);
        }
        text += suffixes[random() % 11];
        const float expected = std::strtof(text.c_str(), nullptr);
        const float actual = read(text);
        // Comparing signbit as well catches a reader that returns +0 for "-0", which == alone
        // treats as equal.
        ASSERT_TRUE(expected == actual && std::signbit(expected) == std::signbit(actual))
            << "text: \"" << text << "\" strtof " << expected << " reader " << actual;
    }
}

TEST(CLocaleFloatTest, FollowsStrtofGrammar) {
    struct Case {
        std::string text;
        float value;
    };
    const Case cases[] = {
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-.5", -0.5f},
        {".", 0.0f},
        {"-", 0.0f},
        {"0x10", 16.0f},
        {"0x1.8p1", 3.0f},
        {"1e3", 1000.0f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"\t\v\f 2", 2.0f},
        {"12345678", 12345678.0f},
        {"16777217", 16777216.0f},
        {"0.1", 0.1f},
        {"3.4028236e38", INFINITY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.text), c.value) << "text: \"" << c.text << '"';
    }
    EXPECT_TRUE(std::signbit(read("-0")));
    EXPECT_TRUE(std::signbit(read("-0.000")));
}

} // namespace
