// numlib/memoizer.h — the two memoized sequences, Fibonacci numbers and factorials, and what is
// built on them: their sums, the Fibonacci product, permutations, combinations. Values up to
// F(93) and 20! are exact; larger ones are the true value rounded to the nearest double, and
// one past the double range is +infinity with errno set to ERANGE.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "numlib/wide_unsigned.h"

// buffer[i] holds the value at index i for 0 ≤ i ≤ count once the cache has been extended;
// count 0 means not extended yet. Caches extend only up to index 255, which count can hold.
struct Memoizer {
    std::vector<std::uint64_t> buffer;  // empty: no buffer
    std::uint8_t count = 0;
};

inline constexpr std::uint8_t FIBONACCI_MEMOIZER = 0;
inline constexpr std::uint8_t FACTORIAL_MEMOIZER = 1;
extern std::array<Memoizer, 2> memoizers;  // [0] Fibonacci, [1] factorial

// F(trunc x) with F(0) = 0, F(1) = 1; x ≤ 0 gives 0. The cache grows while its count is below
// the layout's max_fibonacci_index; beyond it values are computed directly. The value
// 2^64 − 1 is returned as −1.
double fibonacci(double x);
// (trunc x)!; x < 0 gives 0. Same cache rules with max_factorial_index.
double factorial(double x);

// The values F(0), F(1), … or 0!, 1!, … in turn, each exactly what fibonacci(i) or
// factorial(i) gives, with the caches growing as those calls grow them; a value past the
// 64-bit range comes from the one before by one wide addition or multiplication rather than
// from the start (the listings of operations 69 and 70).
class SuccessionWalk {
public:
    explicit SuccessionWalk(bool factorials) : factorials_(factorials) {}
    double next();

private:
    bool factorials_;
    std::uint64_t index_ = 0;
    bool wide_ = false;                    // the wide values below hold index_ - 1
    WideUnsigned previous_, current_;      // F(i - 1) and F(i), or i!
};

// Empties a cache and prints "%s Function Memoizer has been properly flushed.\n\n".
void flush_memoizer(std::uint8_t index);
// Empties a cache silently (shutdown prints its own lines).
void release_memoizer(std::uint8_t index);
void reset_memoizers();  // both caches empty; tests

// F(0) + … + F(n − 1) and 0! + … + (n − 1)!, n = trunc x: summed in double while every term
// is exact, else summed exactly and rounded once.
double fibonacci_sum(double x);
double factorial_sum(double x);
// F(1) · F(2) · … · F(⌈x⌉) in double; x ≤ 0 gives 0.
double fibonaccial(double x);

// a! / (a − b)! and a! / (b! · (a − b)!). For whole 0 ≤ b ≤ a they are exact products, so
// they stay exact wherever the result fits even when the factorials do not; other arguments
// use the factorials of their truncations.
double permutations(double a, double b);
double combinations(double a, double b);
