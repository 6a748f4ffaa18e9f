// numlib/wide_unsigned.h — unsigned integers wider than 64 bits, enough to hold a factorial, a
// Fibonacci number or a binomial coefficient exactly up to the double range, and to round it
// to the nearest double once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Doubles end below 2^1024: a value of more bits than this is past the range.
inline constexpr std::size_t beyond_double_bits = 1024;

class WideUnsigned {
public:
    explicit WideUnsigned(std::uint64_t value = 0);

    void add(const WideUnsigned& other);
    void multiply(std::uint64_t factor);
    // Division by a divisor that divides the value exactly (the remainder is dropped).
    void divide(std::uint64_t divisor);

    std::size_t bit_length() const;
    bool past_double_range() const { return bit_length() > beyond_double_bits; }
    // The nearest double (ties to even); +infinity past the range, with errno set to ERANGE.
    double to_double() const;

private:
    std::vector<std::uint64_t> limbs_;  // least significant first, no zero limb on top
    void trim();
};

// +infinity with errno set to ERANGE, as the C library reports a result past the range.
double overflowed();
