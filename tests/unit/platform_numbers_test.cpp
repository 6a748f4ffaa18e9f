// Number prefixes read like scanf's %lf and %lld, independent of the locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/numbers.h"

namespace {
// Checks the two readers that take a number from the start of a text, one for double and one for
// long long. Each returns whether it found a number and, if so, gives its value and the characters
// used. Tables cover the ordinary and the odd texts, while NaN and the negative zero have a test
// of their own because == cannot check them.
constexpr double inf = std::numeric_limits<double>::infinity();

struct DoubleCase {
    const char* text;
    bool ok;
    double value;
    // Skipped blanks count too: two blanks, a tab and the six characters of -2.5e3 make 9.
    std::size_t consumed;
};
// In hexadecimal, 0x1p4 is 1 times 2 to the 4th, and .8 is 8/16. A value out of range still
// succeeds and uses all its characters. A sign must stand directly before the number, so "- 5"
// fails.
constexpr DoubleCase double_cases[] = {
    {"16 prec", true, 16, 2},
    {"  \t-2.5e3x", true, -2500, 9},
    {"+.5", true, 0.5, 3},
    {"5.", true, 5, 2},
    {"1e", true, 1, 1},          // an exponent without digits is not part of the number
    {"1e+", true, 1, 1},
    {"1E-2", true, 0.01, 4},
    {"0x1p4", true, 16, 5},
    {"-0X.8", true, -0.5, 5},
    {"0xg", true, 0, 1},         // "0x" without a hex digit: the number is the 0
    {"inf", true, inf, 3},
    {"-Infinity!", true, -inf, 9},
    {"infin", true, inf, 3},
    {"1e999", true, inf, 5},     // too large: infinity, as strtod gives
    {"-1e999", true, -inf, 6},
    {"1e-999", true, 0, 6},      // too small: zero
    {"0.000e999", true, 0, 9},
    {"5e-324", true, 4.9406564584124654e-324, 6},  // the smallest subnormal still reads
    {"123456789012345678901234567890e-10", true, 1.2345678901234568e19, 34},
    {"", false, 0, 0},
    {"   ", false, 0, 0},
    {"abc", false, 0, 0},
    {"-", false, 0, 0},
    {"--5", false, 0, 0},
    {"+-5", false, 0, 0},
    {"- 5", false, 0, 0},
    {".", false, 0, 0},
    {"e5", false, 0, 0},
};
}  // namespace

TEST(Numbers, DoublePrefixes) {
    for (const auto& c : double_cases) {
        SCOPED_TRACE(c.text);
        // No case expects 42 or 99, so finding them after a failure shows that the outputs were
        // left alone.
        double value = 42;
        std::size_t consumed = 99;
        ASSERT_EQ(platform::parse_double_prefix(c.text, value, consumed), c.ok);
        if (!c.ok) {
            EXPECT_EQ(value, 42);
            EXPECT_EQ(consumed, 99u);
            continue;
        }
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(consumed, c.consumed);
    }
}

TEST(Numbers, NanAndSignedZero) {
    double value = 0;
    std::size_t consumed = 0;
    ASSERT_TRUE(platform::parse_double_prefix("nan(123) rest", value, consumed));
    EXPECT_TRUE(std::isnan(value));
    // The part in parentheses belongs to the NaN, which makes 8 characters.
    EXPECT_EQ(consumed, 8u);
    ASSERT_TRUE(platform::parse_double_prefix("-NaN", value, consumed));
    EXPECT_TRUE(std::isnan(value));
    ASSERT_TRUE(platform::parse_double_prefix("-0", value, consumed));
    EXPECT_TRUE(std::signbit(value));
}

TEST(Numbers, LongPrefixes) {
    struct Case {
        const char* text;
        bool ok;
        long long value;
        std::size_t consumed;
    };
    constexpr long long max = std::numeric_limits<long long>::max();
    constexpr long long min = std::numeric_limits<long long>::min();
    // A value out of range stops at the limit, but all its digits are used, 26 in the longest
    // case. Only decimal digits are read: 0x10 gives 0 after one character, and 1.5 gives 1.
    const Case cases[] = {
        {"12abc", true, 12, 2},
        {" +7", true, 7, 3},
        {"-0", true, 0, 2},
        {"9223372036854775807", true, max, 19},
        {"9223372036854775808", true, max, 19},
        {"-9223372036854775808", true, min, 20},
        {"-9223372036854775809", true, min, 20},
        {"99999999999999999999999999 x", true, max, 26},
        {"1.5", true, 1, 1},
        {"0x10", true, 0, 1},
        {"", false, 0, 0},
        {"-", false, 0, 0},
        {"+-1", false, 0, 0},
        {"x1", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        long long value = 42;
        std::size_t consumed = 99;
        ASSERT_EQ(platform::parse_long_prefix(c.text, value, consumed), c.ok);
        // After a failure only the return value is checked here, not the outputs.
        if (!c.ok) continue;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(consumed, c.consumed);
    }
}
