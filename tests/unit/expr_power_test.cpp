// tests/unit/expr_power_test.cpp — whole powers by multiplication against the library's pow,
// bit for bit: random bases over the whole range they are taken in, bases whose powers lie
// exactly on or next to a midpoint between two doubles, and the bases left to pow.
// TARVEX_LONG_CHECKS=1 in the environment runs a hundred times as many random bases.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "expr/power.h"

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whole_power either declines or gives pow's bits; true when it gave them. The routine
// native code calls for k gives pow's bits and errno's verdict either way.
bool gives_pows_bits(double x, int k) {
    const double library = std::pow(x, k);
    if (const WholePowerRoutine routine = whole_power_routine(k)) {
        errno = 0;
        const double again = std::pow(x, k);
        const bool ok = errno == 0;
        const PowerResult whole = routine(x);
        EXPECT_TRUE(same_bits(whole.value, again) && whole.ok == ok) << std::hexfloat << x << " ^ " << k;
    }
    double fast = 0.0;
    if (!whole_power(x, k, fast)) return false;
    EXPECT_TRUE(same_bits(fast, library)) << std::hexfloat << x << " ^ " << k << ": " << fast << " against " << library;
    return true;
}

}  // namespace

TEST(WholePower, GivesPowsBitsForRandomBases) {
    const long rounds = std::getenv("TARVEX_LONG_CHECKS") ? 100 : 1;
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    long taken = 0, asked = 0;
    for (long r = 0; r < rounds * 20000; ++r) {
        for (int k = 1; k <= max_whole_power; ++k) {
            // Exponents over the range taken for this k, and the usual ones most often.
            const int widest = 900 / k - 1;
            const int e = r % 4 ? static_cast<int>(random() % 9) - 4 : static_cast<int>(random() % (2 * widest + 1)) - widest;
            const double x = std::ldexp(mantissa(random), e) * (random() & 1 ? -1.0 : 1.0);
            ++asked;
            taken += gives_pows_bits(x, k);
            if (::testing::Test::HasFailure()) return;
        }
    }
    // Outside the band around midpoints (0.08 of every ULP) the power is taken here.
    EXPECT_GT(static_cast<double>(taken) / static_cast<double>(asked), 0.85);
}

// Bases of a few bits whose powers have 54 significant bits lie exactly on a midpoint (pow
// must decide those); their neighbours' powers lie a hair from it.
TEST(WholePower, LeavesMidpointsToPowAndGetsTheirNeighboursRight) {
    long midpoints = 0;
    for (int k = 3; k <= 12; ++k) {
        const double low = std::ceil(std::exp2(53.0 / k)), high = std::floor(std::exp2(54.0 / k));
        for (double m = low; m <= high && m < low + 4000; m += 1.0) {
            const double power = std::pow(m, k);  // exact below 2^64 only when it has ≤ 53 bits
            long double exact = 1.0L;
            for (int i = 0; i < k; ++i) exact *= static_cast<long double>(m);
            if (std::fmod(m, 2.0) == 0.0 || exact < 0x1p53L || exact >= 0x1p54L) continue;
            (void)power;
            for (const int scale : {0, -300, 250}) {
                const double x = std::ldexp(m, scale / k);
                double fast = 0.0;
                EXPECT_FALSE(whole_power(x, k, fast)) << x << " ^ " << k;  // an exact midpoint
                ++midpoints;
                gives_pows_bits(std::nextafter(x, 0.0), k);
                gives_pows_bits(std::nextafter(x, 1e300), k);
            }
        }
    }
    EXPECT_GT(midpoints, 1000);
}

// Powers that are doubles themselves (odd·2^s with odd^k below 2^53, powers of two among
// them) are taken here and are pow's exact results.
TEST(WholePower, GivesExactPowersExactly) {
    for (int k = 1; k <= max_whole_power; ++k) {
        const double largest = std::floor(std::exp2(std::floor(53.0 / k)));
        for (double odd = 1; odd < largest && odd < 4000; odd += 2) {
            for (const int scale : {0, -7, 5, 900 / k - 60}) {
                const double x = std::ldexp(odd, scale / k), minus = -x;
                EXPECT_TRUE(gives_pows_bits(x, k)) << x << " ^ " << k;
                EXPECT_TRUE(gives_pows_bits(minus, k)) << minus << " ^ " << k;
            }
        }
    }
}

TEST(WholePower, LeavesTheEdgesToPow) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double x; int k; };
    const Case cases[] = {
        {0.0, 3}, {-0.0, 3}, {5e-324, 3}, {DBL_MIN, 2}, {inf, 3}, {-inf, 4}, {nan, 3}, {1e300, 3},
        {1e-300, 3}, {2.0, 0}, {2.0, max_whole_power + 1},
    };
    for (const Case& c : cases) {
        double fast = 0.0;
        EXPECT_FALSE(whole_power(c.x, c.k, fast)) << c.x << " ^ " << c.k;
    }
    // Through checked_power the declined bases still give pow's value and error.
    for (const Case& c : cases) {
        errno = 0;
        const double library = std::pow(c.x, c.k);
        const bool ok = errno == 0;
        const PowerResult power = checked_power(c.x, c.k);
        EXPECT_TRUE(same_bits(power.value, library) || (std::isnan(power.value) && std::isnan(library)));
        EXPECT_EQ(power.ok, ok);
    }
}
