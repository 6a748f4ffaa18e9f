// The Fibonacci and factorial caches: values, growth and count rules, the direct path beyond
// the cache, flushing, and the sums and products built on them.
#include <gtest/gtest.h>

#include <cstdint>

#include "numlib/memoizer.h"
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

TEST_F(Memoized, Values) {
    struct Case { double (*f)(double); double x; double value; };
    const Case cases[] = {
        {fibonacci, 1, 1}, {fibonacci, 2, 1}, {fibonacci, 10, 55}, {fibonacci, 0, 0},
        {fibonacci, -3, 0}, {fibonacci, 0.5, 0}, {fibonacci, 93, 12200160415121876738.0},
        {factorial, 0, 1}, {factorial, 5, 120}, {factorial, -1, 0},
        {factorial, 20, 2432902008176640000.0},
        {factorial, 65, 9223372036854775808.0},  // 65! modulo 2^64 is 2^63
        {factorial, 66, 0}, {factorial, 1e300, 0},
    };
    for (bool fresh : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.x);
            if (fresh) reset_memoizers();
            EXPECT_EQ(c.f(c.x), c.value);
        }
    EXPECT_EQ(fibonacci(300), static_cast<double>(fibonacci_by_steps(300)));
    EXPECT_EQ(fibonacci(123456), static_cast<double>(fibonacci_by_steps(123456)));
    EXPECT_EQ(fibonacci(1e9), fibonacci(1e9));  // direct, at once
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
    EXPECT_EQ(fibonacci_sum(10), 88);
    EXPECT_EQ(fibonacci_sum(0), 0);
    EXPECT_EQ(factorial_sum(4), 10);
    EXPECT_EQ(fibonaccial(4), 6);
    EXPECT_EQ(fibonaccial(2.5), 2);
    EXPECT_EQ(fibonaccial(0), 0);
    EXPECT_EQ(permutations(5, 2), 20);
    EXPECT_EQ(combinations(5, 2), 10);

    double sum = 0;
    for (int k = 0; k < 400; ++k) sum += static_cast<double>(fibonacci_by_steps(k));
    EXPECT_EQ(fibonacci_sum(400), sum);
    EXPECT_EQ(factorial_sum(1e15), factorial_sum(70));  // every later term is 0
}

TEST_F(Memoized, LongSumsStopOnCtrlC) {
    platform::raise_interrupt_for_tests();
    fibonacci_sum(1e18);
    fibonaccial(1e18);
    EXPECT_TRUE(platform::interrupt_pending());  // left for the caller to see
}
