// precise/exact_arithmetic.h — the operations of the exact evaluator over ExactValue: each
// result is an interval that holds the true value, exact as a fraction where the operands
// are, and an operation whose answer the intervals cannot yet tell says so (Undecided) rather
// than guess, so that the caller tries again at a higher precision.
#pragma once
#include <gmpxx.h>

#include <vector>

#include "precise/exact_value.h"

enum class ExactStatus : unsigned char {
    Ok,
    Undecided,       // the intervals are too wide to tell (a domain edge, a whole-number edge)
    Imprecise,       // too wide at this precision only: a higher one will tell (a huge angle)
    Domain,          // outside the function's domain, or at a pole
    DivisionByZero,  // a division by an exact zero
    Overflow,        // beyond MPFR's exponent range
    TooLarge,        // an exact integer result too long to compute in the memory allowed
    Cancelled,       // Ctrl+C or a termination signal
};

struct ExactContext {
    mpfr_prec_t precision;
    bool degrees;  // the layout's degree mode: trigonometric arguments and results in degrees
};

ExactStatus exact_add(const ExactValue& a, const ExactValue& b, ExactValue& out);
ExactStatus exact_subtract(const ExactValue& a, const ExactValue& b, ExactValue& out);
ExactStatus exact_multiply(const ExactValue& a, const ExactValue& b, ExactValue& out);
ExactStatus exact_divide(const ExactValue& a, const ExactValue& b, ExactValue& out);
ExactStatus exact_negate(const ExactValue& a, ExactValue& out);
// x^y: a whole y by repeated squaring with its sign, any other as exp(y·ln x) for x > 0.
ExactStatus exact_power(const ExactValue& x, const ExactValue& y, const ExactContext& c, ExactValue& out);

// The status of an interval just computed: NaN ends are a domain error, [-inf, +inf] is not
// yet decided, another infinite end an overflow.
ExactStatus interval_status(const Interval& range);

// True when an end of the interval is too long to be turned into a GMP integer within the
// memory the precision allows (2^(10^10) has ten billion bits): no integer is taken from it.
bool too_long_for_integer(const ExactValue& v);
// The whole number the value is exactly, when the value says so.
bool exact_integer(const ExactValue& v, mpz_class& n);
// floor, ceiling and truncation when both ends of the interval agree on them.
enum class Rounding : unsigned char { Floor, Ceiling, Truncate };
bool decided_rounding(const ExactValue& v, Rounding r, mpz_class& n);
