// numlib/integer_math.h — integer powers, greatest common divisor and least common multiple,
// series sums, logarithm in a base, n-th root and bit counts.
#pragma once
#include <cstdint>
#include <optional>

// x^n by repeated squaring: n < 0 is (1/x)^(−n); n = 0 gives 1.
double int_power(double x, std::int64_t n);
// The same for an unsigned exponent.
double int_power_unsigned(double x, std::uint64_t n);

// Euclid's algorithm (remainder form); gcd(a, 0) = a.
std::uint64_t gcd(std::uint64_t a, std::uint64_t b);
// a / gcd · b; 0 when an operand is 0; no value when the result exceeds 2^64 − 1.
std::optional<std::uint64_t> lcm(std::uint64_t a, std::uint64_t b);

// n·(n + 1) / 2 modulo 2^64, n = trunc x: exact wherever it fits in 64 bits.
std::uint64_t natural_sum(double x);
// 1 + x + … + x^n = (1 − x^(n+1)) / (1 − x).
double geometric_sum(double x, std::int64_t n);
// Σ 1/k and Σ 1/k^p for k = 1 … n (n = 0 gives 0). Stop early when a stop is requested.
double harmonic_sum(std::uint64_t n);
double generalized_harmonic_sum(std::uint64_t n, std::uint64_t p);

double log_base(double x, double y);  // ln y / ln x
double nth_root(double x, double y);  // y^(1/x)

// Number of 1 bits: by adding neighbouring bit fields, and by clearing the lowest set bit.
unsigned bit_count(std::uint32_t v);
unsigned unsigned_bit_count(std::uint32_t v);
