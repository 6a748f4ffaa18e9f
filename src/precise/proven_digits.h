// precise/proven_digits.h — the decimal digits an evaluated value proves: a fraction's digits
// rounded half to even, or the digits both ends of an interval round to; and their text.
#pragma once
#include <optional>
#include <string>

#include "precise/exact_value.h"

struct DecimalDigits {
    bool negative = false;
    std::string digits;  // significant digits, the first one not 0 (a lone "0" for zero)
    long exponent = 0;   // the value is d.ddd… × 10^exponent
};

// The value rounded to `count` significant digits, when its fraction is known: all of them
// unless the exact decimal ends sooner, which then stands without trailing zeros.
DecimalDigits rational_digits(const mpq_class& q, long count);

// The digits both ends of the interval round to (to nearest, ties to even), or none when they
// differ or the interval holds 0.
std::optional<DecimalDigits> interval_digits(const Interval& range, long count);

// N such that every point of the interval is below 10^-N in size (the interval holds 0).
long zero_bound_exponent(const Interval& range);

// Plain notation when the exponent lies in −6 … count−1, otherwise d.ddd…e±N.
std::string digits_text(const DecimalDigits& d, long count);
