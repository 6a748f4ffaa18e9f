// The Fibonacci and factorial caches: values, growth and count rules, the direct path beyond
// the cache, flushing, and the sums and products built on them. Values past 64 bits are the
// true ones rounded to the nearest double (computed independently with exact integers).
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "numlib/memoizer.h"
#include "numlib/wide_unsigned.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "settings/layout.h"

namespace {

struct Memoized : ::testing::Test {
    std::string out;
    void SetUp() override {
        set_current_layout(nullptr);
        reset_memoizers();
        platform::clear_interrupt();
        platform::use_test_console("", &out);
    }
    void TearDown() override {
        reset_memoizers();
        platform::clear_interrupt();
        platform::reset_console_for_tests();
    }
};

std::uint64_t fibonacci_by_steps(std::uint64_t n) {
    std::uint64_t a = 0, b = 1;
    for (std::uint64_t i = 0; i < n; ++i) { const std::uint64_t c = a + b; a = b; b = c; }
    return a;
}

}  // namespace

// Each case also checks errno: ERANGE exactly for the values past the double range.
struct ValueCase {
    double (*f)(double);
    double x;
    double value;
};

void expect_values(const ValueCase* begin, const ValueCase* end, bool fresh) {
    for (const ValueCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->x);
        if (fresh) reset_memoizers();
        errno = 0;
        EXPECT_EQ(c->f(c->x), c->value);
        EXPECT_EQ(errno, std::isinf(c->value) ? ERANGE : 0);
    }
}

TEST_F(Memoized, Values) {
    const ValueCase cases[] = {
        {fibonacci, 1, 1}, {fibonacci, 2, 1}, {fibonacci, 10, 55}, {fibonacci, 0, 0},
        {fibonacci, -3, 0}, {fibonacci, 0.5, 0}, {fibonacci, 93, 12200160415121876738.0},
        {fibonacci, 94, 1.974027421986822e19}, {fibonacci, 300, 2.2223224462942044e62},
        {fibonacci, 1476, 1.3069892237633993e308}, {fibonacci, 1477, HUGE_VAL},
        {fibonacci, 1e9, HUGE_VAL},
        {factorial, 0, 1}, {factorial, 5, 120}, {factorial, -1, 0},
        {factorial, 20, 2432902008176640000.0}, {factorial, 21, 51090942171709440000.0},
        {factorial, 25, 1.5511210043330986e25}, {factorial, 65, 8.247650592082472e90},
        {factorial, 100, 9.332621544394415e157}, {factorial, 170, 7.257415615307999e306},
        {factorial, 171, HUGE_VAL}, {factorial, 1e300, HUGE_VAL},
    };
    for (bool fresh : {true, false}) expect_values(std::begin(cases), std::end(cases), fresh);
    // From the cache and past it: the same values.
    current_layout().max_fibonacci_index = 255;
    current_layout().max_factorial_index = 255;
    expect_values(std::begin(cases), std::end(cases), false);
}

TEST_F(Memoized, CacheGrowsPastTheMaximumOnceThenStops) {
    current_layout().max_fibonacci_index = 25;
    EXPECT_EQ(fibonacci(30), 832040);
    const Memoizer& m = memoizers[FIBONACCI_MEMOIZER];
    EXPECT_EQ(m.count, 30);
    ASSERT_EQ(m.buffer.size(), 31u);
    for (std::uint64_t i = 0; i <= 30; ++i) EXPECT_EQ(m.buffer[i], fibonacci_by_steps(i));
    EXPECT_EQ(fibonacci(40), 102334155);
    EXPECT_EQ(m.count, 30);
    EXPECT_EQ(m.buffer.size(), 31u);

    current_layout().max_factorial_index = 40;
    factorial(10);
    factorial(300);  // beyond 255 the cache never grows
    EXPECT_EQ(memoizers[FACTORIAL_MEMOIZER].count, 10);
    factorial(255);
    EXPECT_EQ(memoizers[FACTORIAL_MEMOIZER].count, 255);
}

TEST_F(Memoized, FlushPrintsAndReleasePrintsNothing) {
    factorial(8);
    flush_memoizer(FACTORIAL_MEMOIZER);
    EXPECT_EQ(out, "Factorial Function Memoizer has been properly flushed.\n\n");
    EXPECT_TRUE(memoizers[FACTORIAL_MEMOIZER].buffer.empty());
    EXPECT_EQ(memoizers[FACTORIAL_MEMOIZER].count, 0);
    out.clear();
    fibonacci(8);
    release_memoizer(FIBONACCI_MEMOIZER);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(memoizers[FIBONACCI_MEMOIZER].buffer.empty());
}

TEST_F(Memoized, SumsAndProducts) {
    const ValueCase cases[] = {
        {fibonacci_sum, 10, 88}, {fibonacci_sum, 0, 0}, {fibonacci_sum, 100, 5.731478440138171e20},
        {fibonacci_sum, 1475, 1.3069892237633993e308}, {fibonacci_sum, 1476, HUGE_VAL},
        {fibonacci_sum, 1e18, HUGE_VAL},
        {factorial_sum, 4, 10}, {factorial_sum, 22, 5.365226966582126e19},
        {factorial_sum, 171, 7.30036041564732e306}, {factorial_sum, 172, HUGE_VAL},
        {factorial_sum, 1e15, HUGE_VAL},
        {fibonaccial, 4, 6}, {fibonaccial, 2.5, 2}, {fibonaccial, 0, 0},
        {fibonaccial, 300, HUGE_VAL}, {fibonaccial, 1e18, HUGE_VAL},
    };
    expect_values(std::begin(cases), std::end(cases), true);
}

// Whole 0 ≤ b ≤ a: exact products, also where the factorials are past 64 bits or past the
// double range; other arguments go through the truncated factorials.
TEST_F(Memoized, PermutationsAndCombinations) {
    struct Case { double a, b, perm, comb; };
    const Case cases[] = {
        {5, 2, 20, 10},
        {0, 0, 1, 1},
        {7, 7, 5040, 1},
        {30, 15, 2.0284320493172736e20, 155117520},
        {30, 20, 7.3096577329197275e25, 30045015},
        {67, 33, 1.2353339817537093e56, 14226520737620288370.0},  // C fits 64 bits, 67! does not
        {100, 50, 3.068518756254966e93, 1.008913445455642e29},
        {1000, 500, HUGE_VAL, 2.7028824094543655e299},
        {1100, 550, HUGE_VAL, HUGE_VAL},
        {1099511627776.0, 3, 1.3292279957812891e36, 2.215379992968815e35},  // 2^40
        {5.5, 2, 20, 10},     // 5! / 3! and 5! / (2! · 3!)
        {5, 2.5, 60, 30},     // 5! / 2! and 5! / (2! · 2!)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        errno = 0;
        EXPECT_EQ(permutations(c.a, c.b), c.perm);
        EXPECT_EQ(errno, std::isinf(c.perm) ? ERANGE : 0);
        errno = 0;
        EXPECT_EQ(combinations(c.a, c.b), c.comb);
        EXPECT_EQ(errno, std::isinf(c.comb) ? ERANGE : 0);
    }
}

// The sticky bit: below the top 64 bits, a single 1 turns an exact tie into a round-up.
TEST(WideUnsigned, RoundsToNearestEven) {
    struct Case { std::uint64_t top, shift_by; bool low_one; double value; };
    const Case cases[] = {
        {(1ull << 53) + 1, 4096, false, std::ldexp(1.0, 65)},                // tie: down to even
        {(1ull << 53) + 1, 4096, true, std::ldexp((1ull << 53) + 2, 12)},    // just above the tie
        {(1ull << 53) + 3, 4096, false, std::ldexp((1ull << 53) + 4, 12)},   // tie: up to even
        {(1ull << 53) + 1, 1ull << 63, false, std::ldexp(1.0, 116)},
        {(1ull << 53) + 1, 1ull << 63, true, std::ldexp((1ull << 53) + 2, 63)},
    };
    for (const Case& c : cases) {
        WideUnsigned w(c.top);
        w.multiply(c.shift_by);
        if (c.low_one) w.add(WideUnsigned(1));
        EXPECT_EQ(w.to_double(), c.value);
    }
    WideUnsigned big(1);
    for (int i = 0; i < 1023; ++i) big.multiply(2);
    EXPECT_EQ(big.to_double(), std::ldexp(1.0, 1023));
    big.multiply(3);
    big.divide(3);
    EXPECT_EQ(big.to_double(), std::ldexp(1.0, 1023));
    big.multiply(2);
    errno = 0;
    EXPECT_EQ(big.to_double(), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
}

// The listings' walk gives each value the single call gives, bit for bit, through the exact
// range, the wide range and past the double range, with the caches growing the same way; a
// cache limit past the 64-bit range makes the walk fall back to the call and pick up again.
TEST_F(Memoized, TheListingWalkGivesWhatEachCallGives) {
    for (const bool factorials : {false, true})
        for (const int limit : {25, 200}) {
            SCOPED_TRACE(testing::Message() << (factorials ? "factorial" : "fibonacci") << " " << limit);
            current_layout().max_fibonacci_index = static_cast<std::uint8_t>(limit);
            current_layout().max_factorial_index = static_cast<std::uint8_t>(limit);
            reset_memoizers();
            SuccessionWalk walk(factorials);
            std::vector<double> walked;
            for (int i = 0; i < 1500; ++i) walked.push_back(walk.next());
            const std::array<std::size_t, 2> counts = {memoizers[0].count, memoizers[1].count};
            reset_memoizers();
            for (int i = 0; i < 1500; ++i) {
                const double single = factorials ? factorial(i) : fibonacci(i);
                ASSERT_EQ(std::memcmp(&walked[i], &single, sizeof single), 0) << i;
            }
            EXPECT_EQ(counts[0], memoizers[0].count);
            EXPECT_EQ(counts[1], memoizers[1].count);
        }
}
