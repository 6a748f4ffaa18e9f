// The number library besides the caches and primes: powers, divisors, series, bit counts,
// Roman numerals, base conversion, binary layouts, Pascal's triangle, array statistics,
// conversions and the period-grid test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "numlib/integer_math.h"
#include "numlib/number_texts.h"
#include "numlib/trigonometry.h"
#include "numlib/unit_conversions.h"
#include "numlib/vector_stats.h"
#include "platform/console.h"
#include "shell/output.h"

namespace {

// Sends console output to out, for the functions whose result is what they print. A test that
// prints several times must clear out between checks, because the text accumulates.
struct Printed : ::testing::Test {
    std::string out;
    void SetUp() override { platform::use_test_console("", &out); }
    void TearDown() override { platform::reset_console_for_tests(); }
};

// Leaves room for three low digits, so zeros29 + "101" is the full 32-digit form of 5.
const std::string zeros29(29, '0');

}  // namespace

TEST(NumberLibrary, PowersDivisorsAndSeries) {
    EXPECT_EQ(int_power(2, -2), 0.25);
    EXPECT_EQ(int_power(7.5, 0), 1);
    EXPECT_EQ(int_power(3, 5), 243);
    // The exponent −2^63 has no positive counterpart in 64 bits, so it cannot simply be negated;
    // the true value underflows to 0.
    EXPECT_EQ(int_power(2, std::numeric_limits<std::int64_t>::min()), 0);
    EXPECT_EQ(gcd(12, 18), 6u);
    // Repeated subtraction would take about 10^15 steps here, so the method has to reduce by
    // remainders or something as fast.
    EXPECT_EQ(gcd(1000000000000000ull, 1), 1u);
    EXPECT_EQ(gcd(7, 0), 7u);
    EXPECT_EQ(gcd(0, 0), 0u);
    EXPECT_EQ(lcm(4, 6), 12u);
    EXPECT_EQ(lcm(0, 5), 0u);
    // 2^63 and 3 share no factor, so the multiple is 3 · 2^63 and cannot be held. In the next case
    // the product is 2^64, but dividing by the common divisor 2 first keeps the result at 2^63.
    EXPECT_EQ(lcm(1ull << 63, 3), std::nullopt);  // beyond 2^64 − 1
    EXPECT_EQ(lcm(1ull << 63, 2), 1ull << 63);
    EXPECT_EQ(natural_sum(100), 5050u);
    // The last exponent is included: 1 + 0.5 + 0.25 = 1.75, three terms for n = 2.
    EXPECT_EQ(geometric_sum(0.5, 2), 1.75);
    // The call must reach infinity without walking through 2^63 terms.
    EXPECT_TRUE(std::isinf(geometric_sum(2, std::numeric_limits<std::int64_t>::max())));
    EXPECT_DOUBLE_EQ(harmonic_sum(4), 1 + 0.5 + 1.0 / 3 + 0.25);
    EXPECT_DOUBLE_EQ(generalized_harmonic_sum(3, 2), 1 + 0.25 + 1.0 / 9);
    EXPECT_EQ(harmonic_sum(0), 0);
    // The base and the root's index come first, the argument second.
    EXPECT_DOUBLE_EQ(log_base(2, 8), 3);
    EXPECT_DOUBLE_EQ(nth_root(3, 27), 3);
    // Both counters are compared with the compiler's own count, including values with the top bit
    // set, where signed and unsigned shifts differ.
    for (std::uint32_t v : {0u, 1u, 0xFFFFFFFFu, 0x80000001u, 0x12345678u, 0xF0F0F0F0u}) {
        EXPECT_EQ(bit_count(v), unsigned_bit_count(v)) << v;
        EXPECT_EQ(bit_count(v), static_cast<unsigned>(__builtin_popcount(v))) << v;
    }
}

TEST(NumberLibrary, RomanNumeralsAndBases) {
    struct Roman { std::uint16_t v; const char* text; };
    // 1994 splits into M, CM, XC and IV. There is no sign above M, so 12345 takes twelve of them
    // before CCCXLV, and 0 gives no text.
    const Roman romans[] = {{1994, "MCMXCIV"}, {648, "DCXLVIII"}, {0, ""}, {3999, "MMMCMXCIX"},
                            {4000, "MMMM"}, {12345, "MMMMMMMMMMMMCCCXLV"}};
    for (const auto& r : romans) EXPECT_EQ(to_roman(r.v), r.text);

    struct Base { std::int32_t n; std::uint8_t radix, base; std::uint64_t result; };
    // The number is split by base and its digits are weighted by radix: 255 in base 16 is 15, 15,
    // read as 15 · 10 + 15 = 165, and 100 split by 10 and weighted by 2 gives 4. Zero, negative
    // numbers and bases below 2 give 0.
    const Base bases[] = {{255, 10, 16, 165}, {10, 10, 2, 1010}, {-5, 10, 2, 0}, {0, 10, 2, 0},
                          {5, 10, 1, 0}, {5, 10, 0, 0}, {1023, 10, 2, 1111111111}, {100, 2, 10, 4}};
    for (const auto& b : bases) EXPECT_EQ(change_base(b.n, b.radix, b.base), b.result) << b.n;
    // 2^31 − 1 is 31 binary ones, too many decimal digits for 64 bits; the unsigned arithmetic
    // here wraps just as the result does.
    std::uint64_t ones = 0;  // 31 decimal ones, modulo 2^64
    for (int k = 0; k < 31; ++k) ones = ones * 10 + 1;
    EXPECT_EQ(change_base(2147483647, 10, 2), ones);
}

TEST(NumberLibrary, BinaryTexts) {
    EXPECT_EQ(to_binary32(5), zeros29 + "101");
    EXPECT_EQ(to_binary32(-1), std::string(32, '1'));
    EXPECT_EQ(to_binary32(0), std::string(32, '0'));
    EXPECT_EQ(binary32_value(zeros29 + "110"), 6);
    std::string t = zeros29 + "101";
    // Inverting …101 gives …010 and adding one gives …011, the pattern of −5. For zero the added
    // one carries through all 32 digits and is dropped.
    twos_complement_text(t);
    EXPECT_EQ(t, std::string(29, '1') + "011");
    std::string zero(32, '0');
    twos_complement_text(zero);
    EXPECT_EQ(zero, std::string(32, '0'));
    // −1 + 1: the carry out of the top digit is lost.
    EXPECT_EQ(add_binary32(std::string(32, '1'), zeros29 + "001"), std::string(32, '0'));
}

TEST_F(Printed, BinarySumAndComplementLayouts) {
    const std::string ones(32, '1');
    // The returned text is the first operand's binary form, not the sum's.
    EXPECT_EQ(binary_add_print(5, 3, false), zeros29 + "101");
    EXPECT_EQ(out, "\t " + zeros29 + "101\t 5\n\t+" + zeros29 + "011\t+3 =\n\t " + zeros29.substr(1) +
                       "1000\t 8\n");
    out.clear();
    binary_add_print(3, 5, true);
    EXPECT_EQ(out, "\t " + zeros29 + "011\t 3\n\t+" + ones.substr(3) + "011\t-5\n \t " + ones.substr(1) +
                       "0\t-2\n");
    out.clear();
    // Subtracting −4 prints the operand already negated, as +4, and the result is 5.
    binary_add_print(1, -4, true);
    EXPECT_EQ(out, "\t " + zeros29 + "001\t 1\n\t+" + zeros29 + "100\t+4\n \t " + zeros29 + "101\t 5\n");
    out.clear();
    binary_add_print(0, std::numeric_limits<std::int32_t>::min(), true);  // −q wraps
    EXPECT_NE(out.find("\t+2147483648\n "), std::string::npos);
    EXPECT_NE(out.find("\t-2147483648\n"), std::string::npos);
    out.clear();
    // The returned text is the one's complement, which for 0 is 32 ones.
    EXPECT_EQ(complement_print(0), ones);
    EXPECT_EQ(out, "\nInserted DECIMAL NUMBER: 0;\nIts BINARY Conversion is: " + std::string(32, '0') +
                       ".\nIl suo COMPLEMENTO a DUE e': " + std::string(32, '0') +
                       ".\nDecimal ONE'S COMPLEMENT: -1;\nBinary ONE'S COMPLEMENT is: " + ones + ".\n\n");
}

TEST_F(Printed, PascalTriangle) {
    const std::string sep = SEPARATOR_LINE;
    print_pascal_triangle(4);
    // Each row starts one space further left, from four spaces down to one, and each number is
    // followed by a space.
    EXPECT_EQ(out, sep + "    1 \n   1 1 \n  1 2 1 \n 1 3 3 1 \n" + sep);
    out.clear();
    print_pascal_triangle(0);
    EXPECT_EQ(out, sep + sep);
    out.clear();
    print_pascal_triangle(60);  // beyond 20 rows the coefficients stay exact
    // The middle of the sixtieth row is C(59, 29), about 5.9 · 10^16; it fits 64 bits although 59!
    // does not.
    EXPECT_NE(out.find(" 59132290782430712 "), std::string::npos);
    EXPECT_NE(out.find("\n 1 59 1711 "), std::string::npos);
}

TEST(NumberLibrary, ArrayStatistics) {
    double odd[] = {3, 1, 2};
    EXPECT_EQ(vector_median(3, odd), 2);
    double even[] = {4, 1, 3, 2};
    EXPECT_EQ(vector_median(4, even), 2.5);
    EXPECT_EQ(even[0], 1);  // sorted in place
    const double values[] = {1, 9, 4};
    // Halfway between the extremes, (1 + 9) / 2 = 5, and neither the mean nor the median 4.
    EXPECT_EQ(vector_mid_value(3, values), 5);
    EXPECT_EQ(vector_extreme(3, values, true), 9);
    EXPECT_EQ(vector_extreme(3, values, false), 1);
    // With no elements the answer is NaN; the arrays passed here only supply a valid pointer.
    EXPECT_TRUE(std::isnan(vector_extreme(0, values, true)));
    EXPECT_TRUE(std::isnan(vector_mid_value(0, values)));
    EXPECT_TRUE(std::isnan(vector_median(0, even)));
}

TEST(NumberLibrary, Conversions) {
    struct Case { double (*f)(double, std::uint8_t); double x; std::uint8_t dir; double value; };
    // Direction 1 converts from the first scale named to the second, except in celsius_kelvin,
    // where 0 turns Celsius into Kelvin and 1 goes back. The return from Fahrenheit uses a rounded
    // 5/9, so its expected value repeats that factor instead of 100.
    const Case cases[] = {
        {celsius_newton, 100, 1, 33},      {celsius_delisle, 0, 1, 150},
        {celsius_delisle, 150, 0, 0},      {celsius_kelvin, 0, 0, 273.15},
        {celsius_kelvin, 273.15, 1, 0},    {celsius_fahrenheit, 100, 1, 212},
        {celsius_fahrenheit, 212, 0, (212 - 32) * 0.5555555556},
        {fahrenheit_rankine, 0, 1, 459.67}, {fahrenheit_rankine, 459.67, 0, 0},
        {celsius_reaumur, 80, 0, 100},     {celsius_reaumur, 100, 1, 80},
        {celsius_romer, 7.5, 0, 0},        {reaumur_rankine, 0, 1, 491.67},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.f(c.x, c.dir), c.value) << c.x;
    EXPECT_DOUBLE_EQ(speed_conversion(36, 1), 10);
    EXPECT_DOUBLE_EQ(speed_conversion(10, 0), 36);
    EXPECT_DOUBLE_EQ(deg_to_rad(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(rad_to_deg(std::numbers::pi / 2), 90);
    EXPECT_DOUBLE_EQ(sec(0), 1);
    EXPECT_DOUBLE_EQ(acot(1), std::numbers::pi / 4);
}

TEST(NumberLibrary, PeriodGrid) {
    // The arguments are x, a start and a step; the grid is start + k · step for k ≥ 0 only. So
    // −π/2 is off the grid that starts at π/2, though it lies exactly one step below it.
    const double pi = std::numbers::pi, half = pi / 2;
    EXPECT_FALSE(off_period_grid(half, half, pi));
    EXPECT_TRUE(off_period_grid(-half, half, pi));
    EXPECT_FALSE(off_period_grid(half + 3 * pi, half, pi));
    EXPECT_TRUE(off_period_grid(1.0, half, pi));
    EXPECT_TRUE(off_period_grid(0.1, half, pi));   // below the grid's start
    EXPECT_FALSE(off_period_grid(0.0, 0.0, pi));
    EXPECT_FALSE(off_period_grid(1e15 * pi, 0.0, pi));
    // Near 3 · 10^15 neighbouring doubles are 0.5 apart, so a tolerance growing with x would
    // wrongly accept the next value.
    const double far = half + 1e15 * pi;
    EXPECT_FALSE(off_period_grid(far, half, pi));
    EXPECT_TRUE(off_period_grid(std::nextafter(far, INFINITY), half, pi));
    EXPECT_TRUE(off_period_grid(NAN, half, pi));
    // A zero step leaves the start as the only grid point, and a negative step runs downwards: 10
    // − 2 · 4 = 2.
    EXPECT_TRUE(off_period_grid(5.0, 1.0, 0.0));
    EXPECT_FALSE(off_period_grid(1.0, 1.0, 0.0));
    EXPECT_FALSE(off_period_grid(2.0, 10.0, -4.0));
    (void)off_period_grid(1e308, half, pi);  // answers for any double
}
