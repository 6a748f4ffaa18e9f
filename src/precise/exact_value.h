// precise/exact_value.h — a value of the exact evaluator: an interval of MPFR numbers that is
// known to hold the true value, and the value itself as a fraction while it is rational and
// small enough to carry (numbers as written, + - * /, whole powers, exact roots).
#pragma once
#include <gmpxx.h>
#include <mpfi.h>

#include <optional>

// One MPFI interval at a fixed precision, owned.
class Interval {
public:
    explicit Interval(mpfr_prec_t precision) { mpfi_init2(value_, precision); }
    Interval(const Interval& other) {
        mpfi_init2(value_, mpfi_get_prec(other.value_));
        mpfi_set(value_, other.value_);
    }
    Interval& operator=(const Interval& other) {
        if (this != &other) {
            mpfi_set_prec(value_, mpfi_get_prec(other.value_));
            mpfi_set(value_, other.value_);
        }
        return *this;
    }
    ~Interval() { mpfi_clear(value_); }

    mpfi_ptr get() { return value_; }
    mpfi_srcptr get() const { return value_; }
    mpfr_prec_t precision() const { return mpfi_get_prec(value_); }
    mpfr_srcptr left() const { return &value_->left; }
    mpfr_srcptr right() const { return &value_->right; }

    bool positive() const { return mpfr_sgn(left()) > 0; }       // every point above 0
    bool negative() const { return mpfr_sgn(right()) < 0; }      // every point below 0
    bool holds_zero() const { return !positive() && !negative(); }
    bool is_zero_point() const { return mpfr_zero_p(left()) && mpfr_zero_p(right()); }
    bool finite() const { return mpfr_number_p(left()) && mpfr_number_p(right()); }

private:
    mpfi_t value_;
};

struct ExactValue {
    Interval range;
    std::optional<mpq_class> rational;  // the value exactly, while it is a known fraction

    explicit ExactValue(mpfr_prec_t precision) : range(precision) {}
};

// The value q, its interval rounded outwards at `precision`.
ExactValue rational_value(const mpq_class& q, mpfr_prec_t precision);

// Fractions are carried while numerator and denominator together stay below this many bits:
// memory in proportion to the working precision.
std::size_t rational_bit_limit(mpfr_prec_t precision);
bool small_enough(const mpq_class& q, mpfr_prec_t precision);
