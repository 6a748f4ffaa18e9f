// Primality tests, the prime sequence 3, 5, 7, … and its listing with the stop protocol.
#include <gtest/gtest.h>

#include <csignal>
#include <limits>

#include "numlib/primes.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/termination.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// Checks the two primality tests against a plain divisor search, then the sequence, product and
// sum built on primes, and finally the printed listing. The fixture resets the layout and shell
// state around each test and captures console output. Interrupts and termination are raised before
// the call under test, so each scan or listing meets them at a known point.
struct Primes : ::testing::Test {
    std::string out;
    void SetUp() override {
        set_current_layout(nullptr);
        reset_shell_state_for_tests();
        platform::use_test_console("", &out);
    }
    void TearDown() override {
        platform::reset_console_for_tests();
        reset_shell_state_for_tests();
        set_current_layout(nullptr);
    }
};

// Divisor by divisor, as the trial test is defined.
bool trial_by_every_divisor(std::uint64_t n) {
    for (std::uint64_t d = 2; d < n; ++d)
        if (n % d == 0) return n == d;
    // 0 and 1 get here without a single division, so they count as prime by this definition, as
    // does 2.
    return true;
}

}  // namespace

TEST_F(Primes, TestsGiveTheDefinedAnswers) {
    for (std::uint64_t n = 0; n < 5000; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(is_prime_trial(n), trial_by_every_divisor(n));
        // The odd test refuses every even number, 2 included, while the trial test accepts 2.
        ASSERT_EQ(is_prime_odd(n), n % 2 == 1 && (n <= 8 || trial_by_every_divisor(n)));
    }
    // Both values lie just above 32 bits. Cut to 32 bits they would become 15 and 1, and each
    // expected answer would be reversed.
    EXPECT_TRUE(is_prime_trial(4294967311ull));   // first prime above 2^32
    EXPECT_FALSE(is_prime_odd(4294967297ull));    // 641 · 6700417
}

TEST_F(Primes, SequenceStartsAtThree) {
    for (bool lazy : {true, false}) {
        current_layout().set(BoolSetting::LazyExecution, lazy);
        EXPECT_EQ(nth_prime(1), 3);
        EXPECT_EQ(nth_prime(2), 5);
        EXPECT_EQ(nth_prime(4), 11);
        // The index is cut to a whole number, so 4.9 still means the fourth prime, 11.
        EXPECT_EQ(nth_prime(4.9), 11);
        EXPECT_EQ(nth_prime(0), 0);
        EXPECT_EQ(nth_prime(-2), 0);
        // Counting starts at 3, so this is the 10001st prime when 2 is included.
        EXPECT_EQ(nth_prime(10000), 104743);
        EXPECT_EQ(primorial(3), 105);
        // Unlike the index of nth_prime, a fractional count here reaches the next term: 2.5 gives
        // 3 · 5 · 7 = 105.
        EXPECT_EQ(primorial(2.5), 105);
        EXPECT_EQ(prime_sum(3), 15);
        // An empty product is 0 here, not 1.
        EXPECT_EQ(primorial(0), 0);
        EXPECT_EQ(prime_sum(-1), 0);
    }
}

TEST_F(Primes, ScansStopOnCtrlC) {
    platform::raise_interrupt_for_tests();
    // A scan this long can end only through the interrupt. It is left pending, which is why the
    // second scan stops too and the caller can still see it.
    EXPECT_EQ(nth_prime(1e15), 0);
    EXPECT_EQ(primorial(1e15), 0);
    EXPECT_TRUE(platform::interrupt_pending());
}

// SIGTERM cuts even one test of a number near 2^64 (seconds of divisions otherwise): its
// answer is then "prime", which ends every scan, and a listing ends before showing it.
TEST_F(Primes, ATerminatingSignalCutsTestsScansAndListings) {
    // The destructor clears the raised signal however the test is left, so later tests do not
    // start in a terminating state.
    struct Reset {
        ~Reset() { platform::reset_termination_for_tests(); }
    } reset;
    // The smallest divisor is close to 2^32, so a full search would be long. The number is
    // composite, so an answer of "prime" shows that the search was cut.
    constexpr std::uint64_t two_large_primes = 4294967291ull * 4294967279ull;
    platform::raise_termination_for_tests(SIGTERM);
    EXPECT_TRUE(is_prime_odd(two_large_primes));
    EXPECT_TRUE(is_prime_trial(two_large_primes));
    EXPECT_EQ(nth_prime(1e15), 0);
    EXPECT_EQ(prime_sum(1e15), 0);
    try {
        list_primes(two_large_primes, two_large_primes + 1000);
        ADD_FAILURE() << "the listing went on";
    } catch (const platform::ProgramExit& end) {
        EXPECT_EQ(end.status, 128 + SIGTERM);
    }
    EXPECT_EQ(out.find("- 1:"), std::string::npos);
}

TEST_F(Primes, ListingLayout) {
    list_primes(3, 20);
    const std::string sep = SEPARATOR_LINE;
    EXPECT_EQ(out, sep + "Press CTRL + C to stop Program Action.\n\n" + sep + sep +
                       "- 1: 3;\n- 2: 5;\n- 3: 7;\n- 4: 11;\n- 5: 13;\n- 6: 17;\n- 7: 19;\n" + sep +
                       "\n7 PRIME NUMBERS has been correctly printed.\n\n");
    out.clear();
    // Reversed bounds are an empty interval, which still prints the closing count.
    list_primes(20, 3);
    EXPECT_NE(out.find("\n0 PRIME NUMBERS has been correctly printed.\n\n"), std::string::npos);
    out.clear();
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    list_primes(top - 1, top);  // the interval ends at the largest value: no wrap-around
    EXPECT_NE(out.find("\n0 PRIME NUMBERS"), std::string::npos);
}

TEST_F(Primes, ListingStopsWhenTheUserAsks) {
    // The queued line answers the stop question. The interrupt is already pending at the start,
    // yet the first prime is printed, so the stop comes after an item and leaves out the closing
    // count.
    platform::use_test_console("C\n", &out);
    platform::raise_interrupt_for_tests();
    list_primes(3, 100);
    EXPECT_NE(out.find("- 1: 3;\n"), std::string::npos);
    EXPECT_EQ(out.find("- 2: 5;\n"), std::string::npos);
    EXPECT_EQ(out.find("PRIME NUMBERS has been"), std::string::npos);
}
