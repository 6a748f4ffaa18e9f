// numlib/integer_math.cpp — powers, divisors, series and bit counts.
#include "numlib/integer_math.h"

#include <cmath>
#include <limits>

#include "numlib/truncation.h"
#include "platform/stop_request.h"

namespace {

// Polls the stop flag only when the low 16 bits of the step are zero, so a loop counting from 1
// asks first at 65536 and the terms between cost just a mask test.
bool stop_due(std::uint64_t step) {
    return (step & 0xFFFF) == 0 && platform::stop_requested();
}

}  // namespace

double int_power_unsigned(double x, std::uint64_t n) {
    if (n == 0) return 1.0;
    if (n == 1) return x;
    if (n == 2) return x * x;
    // The spare factor of an odd n is taken out here: x^13 becomes x · (x²)^6, then (x⁴)^3, then
    // x⁴ · x⁸.
    if (n % 2 == 1) return x * int_power_unsigned(x * x, n / 2);
    return int_power_unsigned(x * x, n / 2);
}

double int_power(double x, std::int64_t n) {
    // Negating after the cast keeps the most negative n defined: −2^63 becomes 2^63.
    if (n < 0) return int_power_unsigned(1.0 / x, 0 - static_cast<std::uint64_t>(n));
    return int_power_unsigned(x, static_cast<std::uint64_t>(n));
}

std::uint64_t gcd(std::uint64_t a, std::uint64_t b) {
    // When a < b the first pass merely swaps them.
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

std::optional<std::uint64_t> lcm(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) return 0;
    const std::uint64_t part = a / gcd(a, b);
    // Compares before multiplying, since a wrapped product could not be recognised afterwards.
    if (part > std::numeric_limits<std::uint64_t>::max() / b) return std::nullopt;
    return part * b;
}

// The even one of n and n + 1 is halved first, so the product is exact wherever the sum
// fits in 64 bits (n = 2^64 − 1 is odd: its partner's half is n / 2 + 1).
std::uint64_t natural_sum(double x) {
    const std::uint64_t n = truncate_to_u64(x);
    return n % 2 == 0 ? (n / 2) * (n + 1) : n * (n / 2 + 1);
}

double geometric_sum(double x, std::int64_t n) {
    // Adding 1 in unsigned arithmetic avoids signed overflow at the largest n.
    const double power = n >= 0 ? int_power_unsigned(x, static_cast<std::uint64_t>(n) + 1)
                                : int_power(x, n + 1);
    return (1.0 - power) / (1.0 - x);
}

double harmonic_sum(std::uint64_t n) {
    double sum = 0.0;
    for (std::uint64_t k = 1; k <= n && !stop_due(k); ++k) {
        sum += 1.0 / static_cast<double>(k);
        // Leaves before ++k, which at n = 2^64 − 1 would wrap to 0 and keep k <= n true forever.
        if (k == n) break;
    }
    return sum;
}

double generalized_harmonic_sum(std::uint64_t n, std::uint64_t p) {
    double sum = 0.0;
    for (std::uint64_t k = 1; k <= n && !stop_due(k); ++k) {
        sum += 1.0 / int_power_unsigned(static_cast<double>(k), p);
        if (k == n) break;
    }
    return sum;
}

double log_base(double x, double y) { return std::log(y) / std::log(x); }

double nth_root(double x, double y) { return std::pow(y, 1.0 / x); }

unsigned bit_count(std::uint32_t v) {
    // Each 2-bit field now holds its own count: 1011 becomes 01 10, and the next line adds these
    // to 3.
    v = (v & 0x55555555u) + ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    v = (v & 0x0F0F0F0Fu) + ((v >> 4) & 0x0F0F0F0Fu);
    v = (v & 0x00FF00FFu) + ((v >> 8) & 0x00FF00FFu);
    return (v & 0x0000FFFFu) + (v >> 16);
}

unsigned unsigned_bit_count(std::uint32_t v) {
    unsigned count = 0;
    // One pass per set bit: 12 goes to 8, then 0, giving 2.
    for (; v != 0; v &= v - 1) ++count;
    return count;
}
