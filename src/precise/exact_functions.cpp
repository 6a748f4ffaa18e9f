// precise/exact_functions.cpp — the rows of the exact functions and their bodies. In degree
// mode the direct circular and hyperbolic functions take degrees and the inverse ones give
// degrees, as the engine's do, with π computed at the working precision.
#include "precise/exact_functions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "expr/functions/internal_functions.h"

namespace {

using Unary = int (*)(mpfi_ptr, mpfi_srcptr);

ExactStatus finish(ExactValue& out) {
    out.rational.reset();
    return interval_status(out.range);
}

ExactStatus set_rational(const mpq_class& q, ExactValue& out) {
    out = rational_value(q, out.range.precision());
    return ExactStatus::Ok;
}

// x·π/180 in degree mode, x otherwise.
void angle_in(const ExactValue& x, const ExactContext& c, Interval& radians) {
    mpfi_set(radians.get(), x.range.get());
    if (!c.degrees) return;
    Interval pi(c.precision);
    mpfi_const_pi(pi.get());
    mpfi_mul(radians.get(), radians.get(), pi.get());
    mpfi_div_ui(radians.get(), radians.get(), 180);
}

// Radians into degrees in degree mode.
void angle_out(const ExactContext& c, ExactValue& out) {
    if (!c.degrees) return;
    Interval pi(c.precision);
    mpfi_const_pi(pi.get());
    mpfi_mul_ui(out.range.get(), out.range.get(), 180);
    mpfi_div(out.range.get(), out.range.get(), pi.get());
}

// The domain of an inverse function, as an interval of allowed arguments: inside it (every
// point), outside it (every point) or across an edge.
enum class Side { Inside, Outside, Across };

// lo ≤ x ≤ hi (closed) or lo < x < hi (open), lo or hi infinite for no bound.
Side domain_side(const Interval& x, double lo, double hi, bool open) {
    const int left_lo = mpfr_cmp_d(x.left(), lo), right_lo = mpfr_cmp_d(x.right(), lo);
    const int left_hi = mpfr_cmp_d(x.left(), hi), right_hi = mpfr_cmp_d(x.right(), hi);
    const bool inside = open ? (left_lo > 0 && right_hi < 0) : (left_lo >= 0 && right_hi <= 0);
    if (inside) return Side::Inside;
    const bool outside = open ? (right_lo <= 0 || left_hi >= 0) : (right_lo < 0 || left_hi > 0);
    return outside ? Side::Outside : Side::Across;
}

ExactStatus by_side(Side s) { return s == Side::Outside ? ExactStatus::Domain : ExactStatus::Undecided; }

// 1/x for the reciprocal functions: an exact zero is a pole, an interval across 0 undecided.
ExactStatus invert(Interval& x) {
    if (x.is_zero_point()) return ExactStatus::Domain;
    if (x.holds_zero()) return ExactStatus::Undecided;
    mpfi_inv(x.get(), x.get());
    return ExactStatus::Ok;
}

// Arguments past 2^64 are reduced by whole periods here: MPFI's own reduction of such an
// argument takes minutes (sin(2^(10^6))), an exact one milliseconds. Past 2^(2^22) even the
// period's digits would not fit the working-precision limit.
constexpr mpfr_exp_t smallest_reduced_exponent = 64, largest_reduced_exponent = mpfr_exp_t{1} << 22;

mpfr_exp_t magnitude_exponent(const Interval& x) {
    mpfr_exp_t e = mpfr_get_emin();
    for (mpfr_srcptr end : {x.left(), x.right()})
        if (mpfr_regular_p(end)) e = std::max(e, mpfr_get_exp(end));
    return e;
}

// x − k·period for the whole k nearest x/period (any whole k keeps the value of a periodic
// function; the nearest makes the rest small), in radians at the working precision.
// Undecided when the argument is too large to reduce within the limit, Imprecise while the
// interval is wider than a period.
ExactStatus reduced_angle(const ExactValue& x, const ExactContext& c, Interval& radians) {
    const mpfr_exp_t e = magnitude_exponent(x.range);
    if (e > largest_reduced_exponent) return ExactStatus::Undecided;
    // A power of two: the growing working precisions mostly take π from MPFR's cache.
    mpfr_prec_t bits = 1024;
    while (bits < static_cast<mpfr_prec_t>(e) + c.precision + 64) bits *= 2;
    Interval wide(bits), period(bits);
    mpfi_set(wide.get(), x.range.get());  // exact: the wider precision holds both ends
    if (c.degrees) {
        mpfi_set_ui(period.get(), 360);
    } else {
        mpfi_const_pi(period.get());
        mpfi_mul_2ui(period.get(), period.get(), 1);
    }
    mpfr_t ratio;  // every bit of k: an approximate k would leave a rest as large as x
    mpfr_init2(ratio, static_cast<mpfr_prec_t>(e) + 64);
    mpfr_div(ratio, wide.left(), &period.get()->left, MPFR_RNDN);
    mpz_class k;
    mpfr_get_z(k.get_mpz_t(), ratio, MPFR_RNDN);
    mpfr_clear(ratio);
    const mpfr_exp_t period_exponent = mpfr_get_exp(&period.get()->left);
    mpfi_mul_z(period.get(), period.get(), k.get_mpz_t());
    mpfi_sub(wide.get(), wide.get(), period.get());
    // A rest still wider than a period covers every value (MPFI would reduce its huge ends
    // itself, for minutes): nothing to tell yet.
    if (magnitude_exponent(wide) > period_exponent + 1) return ExactStatus::Imprecise;
    const ExactValue rest = [&] {
        ExactValue v(c.precision);
        mpfi_set(v.range.get(), wide.get());  // rounded outwards
        return v;
    }();
    angle_in(rest, c, radians);
    return ExactStatus::Ok;
}

// sin, cos, …: the argument in radians, then the routine, then 1/value for csc, sec, cot…
template <Unary routine, bool reciprocal>
ExactStatus direct(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    if (a[0].rational && *a[0].rational == 0 && (routine == mpfi_sin || routine == mpfi_tan ||
                                                  routine == mpfi_sinh || routine == mpfi_tanh) &&
        !reciprocal)
        return set_rational(0, out);
    Interval radians(c.precision);
    const bool circular = routine == mpfi_sin || routine == mpfi_cos || routine == mpfi_tan;
    if (!circular || !a[0].range.finite() || magnitude_exponent(a[0].range) <= smallest_reduced_exponent)
        angle_in(a[0], c, radians);
    else if (const ExactStatus s = reduced_angle(a[0], c, radians); s != ExactStatus::Ok)
        return s;
    routine(out.range.get(), radians.get());
    if (reciprocal)
        if (auto s = invert(out.range); s != ExactStatus::Ok) return s;
    return finish(out);
}

// The domains of the inverse functions, after the reciprocal for acsc, asec, acot…
struct InverseDomain {
    double lo, hi;
    bool open;
};
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr InverseDomain everywhere{-inf, inf, true};
constexpr InverseDomain unit_closed{-1, 1, false};
constexpr InverseDomain unit_open{-1, 1, true};
constexpr InverseDomain from_one{1, inf, false};

template <Unary routine, bool reciprocal, const InverseDomain& domain>
ExactStatus inverse(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    Interval x(c.precision);
    mpfi_set(x.get(), a[0].range.get());
    if (reciprocal && routine == mpfi_atan && x.is_zero_point()) {
        // acot(0) is atan(1/0) = atan(+inf) = π/2 for the C library too.
        mpfi_const_pi(out.range.get());
        mpfi_div_2ui(out.range.get(), out.range.get(), 1);
        angle_out(c, out);
        return finish(out);
    }
    if (reciprocal)
        if (auto s = invert(x); s != ExactStatus::Ok) return s;
    if (const Side s = domain_side(x, domain.lo, domain.hi, domain.open); s != Side::Inside) return by_side(s);
    if (a[0].rational && *a[0].rational == 0 && !reciprocal &&
        (routine == mpfi_asin || routine == mpfi_atan || routine == mpfi_asinh || routine == mpfi_atanh))
        return set_rational(0, out);
    routine(out.range.get(), x.get());
    angle_out(c, out);
    return finish(out);
}

ExactStatus atan2_routine(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    if (a[0].range.is_zero_point() && a[1].range.is_zero_point()) return set_rational(0, out);
    // Across the negative real axis the angle jumps from π to −π: undecided there.
    if (!a[1].range.positive() && a[0].range.holds_zero()) return ExactStatus::Undecided;
    mpfi_atan2(out.range.get(), a[0].range.get(), a[1].range.get());
    angle_out(c, out);
    return finish(out);
}

// Roots: exact when the fraction is a perfect power.
bool exact_root(const mpq_class& q, unsigned long n, mpq_class& out) {
    mpz_class num, den;
    if (!mpz_root(num.get_mpz_t(), q.get_num_mpz_t(), n)) return false;
    if (!mpz_root(den.get_mpz_t(), q.get_den_mpz_t(), n)) return false;
    out = mpq_class(num, den);
    out.canonicalize();
    return true;
}

ExactStatus sqrt_routine(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    if (a[0].range.negative()) return ExactStatus::Domain;
    if (!a[0].range.is_zero_point() && mpfr_sgn(a[0].range.left()) < 0) return ExactStatus::Undecided;
    mpq_class q;
    if (a[0].rational && exact_root(*a[0].rational, 2, q)) return set_rational(q, out);
    mpfi_sqrt(out.range.get(), a[0].range.get());
    return finish(out);
}

ExactStatus cbrt_routine(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    mpq_class q;
    if (a[0].rational && exact_root(*a[0].rational, 3, q)) return set_rational(q, out);
    mpfi_cbrt(out.range.get(), a[0].range.get());
    return finish(out);
}

// root(x, n) = x^(1/n), as the engine computes it.
ExactStatus root_routine(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    ExactValue one = rational_value(1, c.precision), inverse_n(c.precision);
    if (auto s = exact_divide(one, a[1], inverse_n); s != ExactStatus::Ok) return s;
    return exact_power(a[0], inverse_n, c, out);
}

ExactStatus pow_routine(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    return exact_power(a[0], a[1], c, out);
}

// exp2 and pow10: a whole exponent is an exact power.
template <unsigned base>
ExactStatus base_power(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    ExactValue b = rational_value(base, c.precision);
    return exact_power(b, a[0], c, out);
}

ExactStatus exp_routine(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    if (a[0].rational && *a[0].rational == 0) return set_rational(1, out);
    mpfi_exp(out.range.get(), a[0].range.get());
    return finish(out);
}

// A logarithm needs x > 0; an exact 1 gives an exact 0, an exact power of the base its
// exponent.
template <Unary routine, unsigned base>
ExactStatus logarithm(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    if (a[0].range.is_zero_point() || a[0].range.negative()) return ExactStatus::Domain;
    if (!a[0].range.positive()) return ExactStatus::Undecided;
    if (a[0].rational && a[0].rational->get_den() == 1 && base > 0) {
        mpz_class n = a[0].rational->get_num();
        unsigned long k = 0;
        while (n > 1 && mpz_divisible_ui_p(n.get_mpz_t(), base)) {
            n /= base;
            ++k;
        }
        if (n == 1) return set_rational(mpq_class(k), out);
    }
    if (a[0].rational && *a[0].rational == 1) return set_rational(0, out);
    routine(out.range.get(), a[0].range.get());
    return finish(out);
}

// logn(a, b) = ln a / ln b; a base of 1 has no logarithms.
ExactStatus logn_routine(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    std::vector<ExactValue> one{a[0]}, other{a[1]};
    ExactValue of_a(c.precision), of_b(c.precision);
    if (auto s = logarithm<mpfi_log, 0>(one, c, of_a); s != ExactStatus::Ok) return s;
    if (auto s = logarithm<mpfi_log, 0>(other, c, of_b); s != ExactStatus::Ok) return s;
    if (of_b.range.is_zero_point()) return ExactStatus::Domain;
    return exact_divide(of_a, of_b, out);
}

ExactStatus abs_routine(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    if (a[0].rational) return set_rational(abs(*a[0].rational), out);
    mpfi_abs(out.range.get(), a[0].range.get());
    return finish(out);
}

// min and max: the interval of the smallest (largest) value runs from the smallest (largest)
// left end to the smallest (largest) right end.
template <bool largest>
ExactStatus extreme(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    bool all_rational = true;
    for (const ExactValue& v : a) all_rational = all_rational && v.rational.has_value();
    if (all_rational) {
        mpq_class best = *a[0].rational;
        for (const ExactValue& v : a) best = largest ? std::max(best, *v.rational) : std::min(best, *v.rational);
        return set_rational(best, out);
    }
    mpfr_set(&out.range.get()->left, a[0].range.left(), MPFR_RNDD);
    mpfr_set(&out.range.get()->right, a[0].range.right(), MPFR_RNDU);
    for (const ExactValue& v : a) {
        if (largest) {
            mpfr_max(&out.range.get()->left, &out.range.get()->left, v.range.left(), MPFR_RNDD);
            mpfr_max(&out.range.get()->right, &out.range.get()->right, v.range.right(), MPFR_RNDU);
        } else {
            mpfr_min(&out.range.get()->left, &out.range.get()->left, v.range.left(), MPFR_RNDD);
            mpfr_min(&out.range.get()->right, &out.range.get()->right, v.range.right(), MPFR_RNDU);
        }
    }
    return finish(out);
}

template <Rounding r>
ExactStatus rounding(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    mpz_class n;
    if (decided_rounding(a[0], r, n)) return set_rational(mpq_class(n), out);
    // Whole-number ends (every end past the precision is one) hold the rounded value too.
    if (!a[0].range.finite() || !mpfr_integer_p(a[0].range.left()) || !mpfr_integer_p(a[0].range.right()))
        return ExactStatus::Undecided;
    mpfi_set(out.range.get(), a[0].range.get());
    return finish(out);
}

// fpart(x) = x − ipart(x), with the sign of x.
ExactStatus fpart_routine(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    mpz_class n;
    if (!decided_rounding(a[0], Rounding::Truncate, n)) return ExactStatus::Undecided;
    return exact_subtract(a[0], rational_value(mpq_class(n), c.precision), out);
}

// mod(a, b) = a − trunc(a/b)·b, the C library's fmod; b = 0 has no value.
ExactStatus mod_routine(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    if (a[1].range.is_zero_point()) return ExactStatus::Domain;
    ExactValue quotient(c.precision), whole(c.precision);
    if (auto s = exact_divide(a[0], a[1], quotient); s != ExactStatus::Ok) return s;
    mpz_class n;
    if (!decided_rounding(quotient, Rounding::Truncate, n)) return ExactStatus::Undecided;
    if (auto s = exact_multiply(rational_value(mpq_class(n), c.precision), a[1], whole); s != ExactStatus::Ok) return s;
    return exact_subtract(a[0], whole, out);
}

// The whole numbers of fact, perm and comb, when the interval decides them and they are
// small enough to hold exactly.
constexpr unsigned long largest_exact_argument = 1UL << 22;

bool whole_argument(const ExactValue& v, unsigned long& n, ExactStatus& status) {
    mpz_class z;
    if (!decided_rounding(v, Rounding::Truncate, z)) {
        status = !too_long_for_integer(v) ? ExactStatus::Undecided
                 : v.range.negative()     ? ExactStatus::Domain
                                          : ExactStatus::TooLarge;
        return false;
    }
    if (z < 0 || !mpz_fits_ulong_p(z.get_mpz_t())) {
        status = z < 0 ? ExactStatus::Domain : ExactStatus::TooLarge;
        return false;
    }
    n = z.get_ui();
    if (n > largest_exact_argument) {
        status = ExactStatus::TooLarge;
        return false;
    }
    return true;
}

// fact truncates its argument, as the engine does; the factorial of a negative number is 0.
ExactStatus fact_routine(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    const ExactValue& x = a[0];
    if (x.rational ? *x.rational < 0 : x.range.negative()) return set_rational(0, out);  // -0.5 too
    if (!x.rational && !x.range.positive() && !x.range.is_zero_point()) return ExactStatus::Undecided;
    unsigned long n = 0;
    ExactStatus status = ExactStatus::Ok;
    if (!whole_argument(a[0], n, status)) return status;
    mpz_class result;
    mpz_fac_ui(result.get_mpz_t(), n);
    return set_rational(mpq_class(result), out);
}

// low·(low+1)·…·high, halves multiplied together: products of like sizes, where one factor
// at a time would make a million-factor product quadratic (minutes for perm(10^6, 10^6)).
mpz_class range_product(unsigned long low, unsigned long high) {
    if (low > high) return 1;
    if (high - low < 32) {
        mpz_class p = low;
        for (unsigned long i = low + 1; i <= high; ++i) p *= i;
        return p;
    }
    const unsigned long middle = low + (high - low) / 2;
    return range_product(low, middle) * range_product(middle + 1, high);
}

// perm(a, b) = a!/(a−b)! and comb(a, b) = a!/(b!(a−b)!) of whole 0 ≤ b ≤ a.
template <bool combination>
ExactStatus choose(std::vector<ExactValue>& a, const ExactContext&, ExactValue& out) {
    unsigned long n = 0, k = 0;
    ExactStatus status = ExactStatus::Ok;
    if (!whole_argument(a[0], n, status) || !whole_argument(a[1], k, status)) return status;
    if (k > n) return ExactStatus::Domain;
    mpz_class result;
    if (combination) {
        mpz_bin_uiui(result.get_mpz_t(), n, k);
    } else {
        result = range_product(n - k + 1, n);
    }
    return set_rational(mpq_class(result), out);
}

// deg and rad convert always, whatever the mode.
template <bool to_degrees>
ExactStatus convert_angle(std::vector<ExactValue>& a, const ExactContext& c, ExactValue& out) {
    Interval pi(c.precision);
    mpfi_const_pi(pi.get());
    if (to_degrees) {
        mpfi_mul_ui(out.range.get(), a[0].range.get(), 180);
        mpfi_div(out.range.get(), out.range.get(), pi.get());
    } else {
        mpfi_mul(out.range.get(), a[0].range.get(), pi.get());
        mpfi_div_ui(out.range.get(), out.range.get(), 180);
    }
    return finish(out);
}

constexpr ExactFunction rows[] = {
    {"abs", abs_routine},
    {"mod", mod_routine},
    {"ipart", rounding<Rounding::Truncate>},
    {"fpart", fpart_routine},
    {"min", extreme<false>},
    {"max", extreme<true>},
    {"pow", pow_routine},
    {"sqrt", sqrt_routine},
    {"cbrt", cbrt_routine},
    {"root", root_routine},
    {"sin", direct<mpfi_sin, false>},
    {"sinh", direct<mpfi_sinh, false>},
    {"csc", direct<mpfi_sin, true>},
    {"csch", direct<mpfi_sinh, true>},
    {"asin", inverse<mpfi_asin, false, unit_closed>},
    {"asinh", inverse<mpfi_asinh, false, everywhere>},
    {"acsc", inverse<mpfi_asin, true, unit_closed>},
    {"acsch", inverse<mpfi_asinh, true, everywhere>},
    {"cos", direct<mpfi_cos, false>},
    {"cosh", direct<mpfi_cosh, false>},
    {"sec", direct<mpfi_cos, true>},
    {"sech", direct<mpfi_cosh, true>},
    {"acos", inverse<mpfi_acos, false, unit_closed>},
    {"acosh", inverse<mpfi_acosh, false, from_one>},
    {"asec", inverse<mpfi_acos, true, unit_closed>},
    {"asech", inverse<mpfi_acosh, true, from_one>},
    {"tan", direct<mpfi_tan, false>},
    {"tanh", direct<mpfi_tanh, false>},
    {"cot", direct<mpfi_tan, true>},
    {"coth", direct<mpfi_tanh, true>},
    {"atan", inverse<mpfi_atan, false, everywhere>},
    {"atanh", inverse<mpfi_atanh, false, unit_open>},
    {"acot", inverse<mpfi_atan, true, everywhere>},
    {"acoth", inverse<mpfi_atanh, true, unit_open>},
    {"atan2", atan2_routine},
    {"log", logarithm<mpfi_log10, 10>},
    {"log2", logarithm<mpfi_log2, 2>},
    {"pow10", base_power<10>},
    {"ln", logarithm<mpfi_log, 0>},
    {"exp", exp_routine},
    {"exp2", base_power<2>},
    {"logn", logn_routine},
    {"ceil", rounding<Rounding::Ceiling>},
    {"floor", rounding<Rounding::Floor>},
    {"deg", convert_angle<true>},
    {"rad", convert_angle<false>},
    {"fact", fact_routine},
    {"perm", choose<false>},
    {"comb", choose<true>},
};

}  // namespace

const ExactFunction* exact_function(int id) {
    const InternalFunction* row = internal_function_row(id);
    if (!row) return nullptr;
    for (const ExactFunction& f : rows)
        if (std::string_view(f.name) == row->name) return &f;
    return nullptr;
}
