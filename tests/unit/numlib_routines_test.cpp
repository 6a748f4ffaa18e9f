// Quadratic roots, complex sum and product, weekdays and the name tables.
#include <gtest/gtest.h>

#include "numlib/calendar.h"
#include "numlib/equation_routines.h"
#include "platform/console.h"

namespace {

// Checks the quadratic solver and its messages, complex sum and product, and the weekday and name
// lookups. The solver returns whether it found roots and prints a message in the failing cases, so
// the fixture captures the console in out. The calendar test needs no console and stands outside
// the fixture.
struct Routines : ::testing::Test {
    std::string out;
    void SetUp() override { platform::use_test_console("", &out); }
    void TearDown() override { platform::reset_console_for_tests(); }
};

}  // namespace

TEST_F(Routines, QuadraticRoots) {
    struct Case { double a, b, c; bool solved; double first, second; const char* printed; };
    // For 1, -3, 2 the discriminant is 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and then (3 -
    // 1) / 2 = 1. A double root or a linear equation fills both fields with one value.
    const Case cases[] = {
        {1, -3, 2, true, 2, 1, ""},
        {1, 0, 1, false, 0, 0, "\nThese Equation has Imaginary ROOTS.\n\n"},
        {2, 4, 2, true, -1, -1, ""},
        {0, 2, -4, true, 2, 2, ""},  // linear
        {0, 0, 1, false, 0, 0, "\nThese Equation has no ROOTS to find: 'a' and 'b' are both zero.\n\n"},
    };
    for (const auto& c : cases) {
        // Output gathers in out, so an earlier case's message would otherwise spoil this
        // comparison.
        out.clear();
        QuadraticRoots roots;
        ASSERT_EQ(solve_quadratic(c.a, c.b, c.c, roots), c.solved);
        EXPECT_EQ(out, c.printed);
        if (!c.solved) continue;
        EXPECT_DOUBLE_EQ(roots.first, c.first);
        EXPECT_DOUBLE_EQ(roots.second, c.second);
    }
}

TEST_F(Routines, ComplexSumAndProduct) {
    const ComplexParts sum = complex_sum({1, 2}, {3, 4}), product = complex_product({1, 2}, {3, 4});
    EXPECT_EQ(sum.re, 4);
    EXPECT_EQ(sum.im, 6);
    // (1 + 2i)(3 + 4i) has the real part 3 - 8 and the imaginary part 4 + 6.
    EXPECT_EQ(product.re, -5);
    EXPECT_EQ(product.im, 10);
}

TEST(Calendar, WeekdaysAndNames) {
    struct Case { std::uint8_t day, month; std::uint64_t year; std::uint8_t weekday; };
    // Sunday is 0. 1900 is no leap year although 4 divides it, which the date in March checks. An
    // invalid month also gives 0.
    const Case cases[] = {{21, 12, 2012, 5}, {1, 1, 2000, 6}, {29, 2, 2024, 4}, {1, 3, 1900, 4},
                          {1, 13, 2000, 0}, {1, 0, 2000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(day_of_week(c.day, c.month, c.year), c.weekday) << int(c.day) << "/" << int(c.month);
    EXPECT_LT(day_of_week(1, 1, 0), 7);  // year 0 in January wraps in 64 bits, harmlessly
    EXPECT_EQ(day_name(5), "Friday");
    EXPECT_EQ(day_name(7), "");
    EXPECT_EQ(month_name(12), "December");
    EXPECT_EQ(month_name(1), "January");
    EXPECT_EQ(month_name(0), "");
    EXPECT_EQ(month_name(13), "");
}
