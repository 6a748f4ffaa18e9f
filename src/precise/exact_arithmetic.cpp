// precise/exact_arithmetic.cpp — + - * / ^ over intervals with their exact fractions.
#include "precise/exact_arithmetic.h"

#include <cstddef>

namespace {

using Binary = int (*)(mpfi_ptr, mpfi_srcptr, mpfi_srcptr);

// Keeps the fraction when it stays small; the interval then comes from it, the tightest.
ExactStatus from_rational(mpq_class q, ExactValue& out) {
    const mpfr_prec_t p = out.range.precision();
    if (!small_enough(q, p)) {
        out.rational.reset();
        return ExactStatus::Ok;
    }
    // The conversion rounds outward: 1/2 becomes the point [0.5, 0.5], while 1/3 becomes two
    // neighbouring floats with the fraction between them.
    mpfi_set_q(out.range.get(), q.get_mpq_t());
    out.rational = std::move(q);
    return ExactStatus::Ok;
}

// Takes the fraction path when both operands carry one, as in 1/3 + 1/6 = 1/2. An exact result
// that has grown too long is dropped, and the operation is done again on the intervals, which hold
// the operands' values too.
ExactStatus binary(const ExactValue& a, const ExactValue& b, ExactValue& out, Binary op,
                   mpq_class (*exact)(const mpq_class&, const mpq_class&)) {
    if (a.rational && b.rational) {
        mpq_class q = exact(*a.rational, *b.rational);
        if (small_enough(q, out.range.precision())) return from_rational(std::move(q), out);
    }
    op(out.range.get(), a.range.get(), b.range.get());
    // `out` may still carry the fraction of an earlier statement. Left there, it would be taken
    // for the exact value of this new interval.
    out.rational.reset();
    return interval_status(out.range);
}

// The integer power of an interval, n ≥ 0, by squaring: each step is one rounded-outward
// operation, and the square of an interval that holds 0 starts at 0.
void interval_power(mpfi_srcptr x, const mpz_class& n, mpfi_ptr out) {
    // The base is copied because `out` is set to 1 next, which would destroy x if both were the
    // same interval.
    Interval base(mpfi_get_prec(x));
    mpfi_set(base.get(), x);
    mpfi_set_ui(out, 1);
    const std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    // Bits are read from the highest down. For n = 5, binary 101, `out` goes 1, x, x^2, then x^4 *
    // x = x^5. For n = 0 GMP reports one bit, which is clear, so the result stays 1.
    for (std::size_t i = bits; i-- > 0;) {
        mpfi_sqr(out, out);
        if (mpz_tstbit(n.get_mpz_t(), i)) mpfi_mul(out, out, base.get());
        // Going on could not bring the ends back to finite numbers. The caller's interval_status
        // turns what is left here into a status.
        if (!mpfr_number_p(&out->left) || !mpfr_number_p(&out->right)) return;  // overflowed
    }
}

// The rational power q^n, when its size can be told in advance to fit.
bool rational_power(const mpq_class& q, const mpz_class& n, mpfr_prec_t precision, mpq_class& out) {
    if (!mpz_fits_slong_p(n.get_mpz_t())) return false;
    const long e = n.get_si();
    // Negating the most negative long would overflow; subtracting it from zero as unsigned gives
    // its magnitude, 2^63 for a 64-bit long.
    const unsigned long magnitude = e < 0 ? 0UL - static_cast<unsigned long>(e) : static_cast<unsigned long>(e);
    const std::size_t bits = mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2);
    // The bits of numerator and denominator times the exponent bound the size of the result: 3/2
    // takes 2 + 2 bits, so its 100th power needs at most 400. The powers of 0, 1 and -1 do not
    // grow and skip the test. The product is taken in doubles so that it cannot wrap around.
    if (q != 0 && q != 1 && q != -1 &&
        static_cast<double>(bits) * static_cast<double>(magnitude) > static_cast<double>(rational_bit_limit(precision)))
        return false;
    mpz_class num, den;
    mpz_pow_ui(num.get_mpz_t(), q.get_num_mpz_t(), magnitude);
    mpz_pow_ui(den.get_mpz_t(), q.get_den_mpz_t(), magnitude);
    // A negative exponent swaps the two parts, so a zero base must have been refused before. For
    // (-2)^-3 the swap gives 1/-8, and canonicalize moves the sign to the numerator: -1/8.
    out = e < 0 ? mpq_class(den, num) : mpq_class(num, den);
    out.canonicalize();
    return true;
}

}  // namespace

ExactStatus interval_status(const Interval& range) {
    // NaN is looked for first, since such an end is not finite either and would otherwise end up
    // as Overflow. The distinction between the last two matters to the doubling loop: Undecided is
    // tried again at a higher precision, Overflow ends the proof.
    if (mpfr_nan_p(range.left()) || mpfr_nan_p(range.right())) return ExactStatus::Domain;
    if (range.finite()) return ExactStatus::Ok;
    if (mpfr_inf_p(range.left()) && mpfr_inf_p(range.right()) &&
        mpfr_sgn(range.left()) < 0 && mpfr_sgn(range.right()) > 0)
        return ExactStatus::Undecided;
    return ExactStatus::Overflow;
}

bool too_long_for_integer(const ExactValue& v) {
    // A false answer does not mean that the ends are finite. A caller that goes on to convert them
    // has to check that itself.
    if (v.rational || !v.range.finite()) return false;
    const auto limit = static_cast<mpfr_exp_t>(rational_bit_limit(v.range.precision()));
    // MPFR's exponent is the number of bits before the binary point, 11 for 2^10 = 1024. Zero has
    // no exponent, so it is sorted out first.
    auto long_end = [limit](mpfr_srcptr end) { return !mpfr_zero_p(end) && mpfr_get_exp(end) > limit; };
    return long_end(v.range.left()) || long_end(v.range.right());
}

bool exact_integer(const ExactValue& v, mpz_class& n) {
    if (v.rational) {
        if (v.rational->get_den() != 1) return false;
        n = v.rational->get_num();
        return true;
    }
    if (too_long_for_integer(v)) return false;
    // Only an interval shrunk to one point says what the value is: [3, 3] is the integer 3, but a
    // narrow interval around 3 proves nothing. The conversion below is then exact, whatever its
    // rounding mode.
    if (!mpfr_equal_p(v.range.left(), v.range.right()) || !mpfr_integer_p(v.range.left())) return false;
    mpfr_get_z(n.get_mpz_t(), v.range.left(), MPFR_RNDN);
    return true;
}

// Floor, ceiling and truncation never decrease, so if both ends give the same integer, all values
// between them do too. [2.3, 2.7] has floor 2, while [2.9, 3.1] gives 2 and 3 and is left open.
// With a fraction the answer is immediate: -7/2 gives -4, -3 and -3 in the order of the cases.
bool decided_rounding(const ExactValue& v, Rounding r, mpz_class& n) {
    if (v.rational) {
        const mpq_class& q = *v.rational;
        switch (r) {
            case Rounding::Floor: mpz_fdiv_q(n.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t()); break;
            case Rounding::Ceiling: mpz_cdiv_q(n.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t()); break;
            case Rounding::Truncate: mpz_tdiv_q(n.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t()); break;
        }
        return true;
    }
    if (!v.range.finite() || too_long_for_integer(v)) return false;
    const mpfr_rnd_t mode = r == Rounding::Floor ? MPFR_RNDD : r == Rounding::Ceiling ? MPFR_RNDU : MPFR_RNDZ;
    mpz_class low, high;
    mpfr_get_z(low.get_mpz_t(), v.range.left(), mode);
    mpfr_get_z(high.get_mpz_t(), v.range.right(), mode);
    if (low != high) return false;
    n = low;
    return true;
}

ExactStatus exact_add(const ExactValue& a, const ExactValue& b, ExactValue& out) {
    return binary(a, b, out, mpfi_add, [](const mpq_class& x, const mpq_class& y) -> mpq_class { return x + y; });
}
ExactStatus exact_subtract(const ExactValue& a, const ExactValue& b, ExactValue& out) {
    return binary(a, b, out, mpfi_sub, [](const mpq_class& x, const mpq_class& y) -> mpq_class { return x - y; });
}
ExactStatus exact_multiply(const ExactValue& a, const ExactValue& b, ExactValue& out) {
    return binary(a, b, out, mpfi_mul, [](const mpq_class& x, const mpq_class& y) -> mpq_class { return x * y; });
}

ExactStatus exact_divide(const ExactValue& a, const ExactValue& b, ExactValue& out) {
    // The exact zero has to come first, because [0, 0] also holds zero and would be reported as
    // merely undecided. An interval such as [-0.001, 0.002] may yet leave zero behind at a higher
    // precision.
    if ((b.rational && *b.rational == 0) || b.range.is_zero_point()) return ExactStatus::DivisionByZero;
    if (b.range.holds_zero()) return ExactStatus::Undecided;
    return binary(a, b, out, mpfi_div, [](const mpq_class& x, const mpq_class& y) -> mpq_class { return x / y; });
}

// Changing the sign makes a fraction no longer, so it is kept without a size test.
ExactStatus exact_negate(const ExactValue& a, ExactValue& out) {
    mpfi_neg(out.range.get(), a.range.get());
    if (a.rational) out.rational = -*a.rational;
    else out.rational.reset();
    return interval_status(out.range);
}

ExactStatus exact_power(const ExactValue& x, const ExactValue& y, const ExactContext& c, ExactValue& out) {
    mpz_class n;
    if (exact_integer(y, n)) {
        // This must stand before rational_power, which would put the zero in the denominator. 0^0
        // passes on and gives 1.
        if (x.rational && *x.rational == 0 && n < 0) return ExactStatus::Domain;  // a pole, as the C library says
        mpq_class q;
        if (x.rational && rational_power(*x.rational, n, c.precision, q)) return from_rational(std::move(q), out);
        const bool inverse = n < 0;
        if (inverse && x.range.is_zero_point()) return ExactStatus::Domain;
        // The reciprocal of an interval around zero has no bound, yet the true base may still
        // prove to be nonzero.
        if (inverse && x.range.holds_zero()) return ExactStatus::Undecided;
        interval_power(x.range.get(), inverse ? mpz_class(-n) : n, out.range.get());
        if (inverse) mpfi_inv(out.range.get(), out.range.get());
        out.rational.reset();
        return interval_status(out.range);
    }
    // Any other exponent: x must be positive, or an exact 0 under a positive exponent.
    if (x.range.is_zero_point()) {
        if (y.range.positive()) return from_rational(mpq_class(0), out);
        return y.range.negative() ? ExactStatus::Domain : ExactStatus::Undecided;
    }
    if (!x.range.positive()) {
        // A negative base needs a whole exponent: refused once the interval of y holds none.
        if (!x.range.negative() || too_long_for_integer(y)) return ExactStatus::Undecided;
        // `below` is the first integer at or above the left end, `above` the last at or below the
        // right end. For y in [0.4, 0.6] they are 1 and 0, so no integer lies inside and the power
        // has no real value. For [2.9, 3.1] both are 3, and y might still be whole.
        mpz_class below, above;
        mpfr_get_z(below.get_mpz_t(), y.range.left(), MPFR_RNDU);
        mpfr_get_z(above.get_mpz_t(), y.range.right(), MPFR_RNDD);
        return below > above ? ExactStatus::Domain : ExactStatus::Undecided;
    }
    // Each of the three steps rounds outward, so the final interval holds x^y even though the
    // logarithm is itself only known within bounds.
    Interval logarithm(c.precision);
    mpfi_log(logarithm.get(), x.range.get());
    mpfi_mul(logarithm.get(), logarithm.get(), y.range.get());
    mpfi_exp(out.range.get(), logarithm.get());
    out.rational.reset();
    return interval_status(out.range);
}
