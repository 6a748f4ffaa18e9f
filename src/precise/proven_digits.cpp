// precise/proven_digits.cpp — rounding to decimal digits and writing them.
#include "precise/proven_digits.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

mpz_class power_of_ten(long e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e));
    return p;
}

// floor(log10 q) for q > 0, estimated from 64 bits of q (off by one at most near a power of
// ten, where rational_digits corrects it), or from the numbers of digits past MPFR's range.
long estimated_decimal_exponent(const mpq_class& q) {
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_set_q(x, q.get_mpq_t(), MPFR_RNDN);
    mpfr_log10(x, x, MPFR_RNDN);
    const long e = mpfr_regular_p(x) || mpfr_zero_p(x)
                       ? mpfr_get_si(x, MPFR_RNDD)
                       : static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 10)) -
                             static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 10));
    mpfr_clear(x);
    return e;
}

struct FreeString {
    void operator()(char* s) const { mpfr_free_str(s); }
};

// The end rounded to `count` digits, to nearest with ties to even.
DecimalDigits end_digits(mpfr_srcptr end, long count) {
    mpfr_exp_t e = 0;
    std::unique_ptr<char, FreeString> text(
        mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(count), end, MPFR_RNDN));
    DecimalDigits d;
    const char* s = text.get();
    if (*s == '-') {
        d.negative = true;
        ++s;
    }
    d.digits = s;
    d.exponent = static_cast<long>(e) - 1;
    return d;
}

}  // namespace

DecimalDigits rational_digits(const mpq_class& q, long count) {
    DecimalDigits d;
    if (q == 0) {
        d.digits = "0";
        return d;
    }
    d.negative = q < 0;
    const mpq_class magnitude = abs(q);
    // whole = floor(|q|·10^shift) with `count` digits, by one integer division: no fraction
    // is formed, whose reduction would cost more than all the rest for a long factorial.
    const mpz_class low = power_of_ten(count - 1), high = power_of_ten(count);
    long e = estimated_decimal_exponent(magnitude);
    mpz_class whole, rest, divisor;
    for (;;) {
        const long shift = count - 1 - e;
        mpz_class dividend = magnitude.get_num();
        divisor = magnitude.get_den();
        if (shift >= 0) dividend *= power_of_ten(shift);
        else divisor *= power_of_ten(-shift);
        mpz_fdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), dividend.get_mpz_t(), divisor.get_mpz_t());
        if (whole >= high) ++e;
        else if (whole < low) --e;
        else break;
    }
    const int half = cmp(mpz_class(2 * rest), divisor);  // the rest against one half
    if (half > 0 || (half == 0 && mpz_odd_p(whole.get_mpz_t()))) ++whole;
    if (whole == high) {  // 9.99… rounded up to 10.0…
        whole = low;
        ++e;
    }
    d.digits = whole.get_str();
    d.exponent = e;
    if (rest == 0)  // the decimal ends within the digits: no trailing zeros
        while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::optional<DecimalDigits> interval_digits(const Interval& range, long count) {
    if (range.holds_zero() || !range.finite()) return std::nullopt;
    DecimalDigits low = end_digits(range.left(), count), high = end_digits(range.right(), count);
    if (low.negative != high.negative || low.digits != high.digits || low.exponent != high.exponent)
        return std::nullopt;
    return low;
}

long zero_bound_exponent(const Interval& range) {
    mpfr_t size;
    mpfr_init2(size, 64);
    mpfr_abs(size, range.left(), MPFR_RNDU);
    mpfr_t other;
    mpfr_init2(other, 64);
    mpfr_abs(other, range.right(), MPFR_RNDU);
    mpfr_max(size, size, other, MPFR_RNDU);
    long n = 0;
    if (!mpfr_zero_p(size)) {
        mpfr_log10(size, size, MPFR_RNDU);  // size ≤ 10^log, so |value| ≤ 10^ceil(log)
        mpfr_neg(size, size, MPFR_RNDD);
        n = mpfr_get_si(size, MPFR_RNDD);
        if (mpfr_integer_p(size)) --n;  // the bound is strict
    }
    mpfr_clear(size);
    mpfr_clear(other);
    return n;
}

std::string digits_text(const DecimalDigits& d, long count) {
    std::string text = d.negative ? "-" : "";
    const std::string& s = d.digits;
    const long e = d.exponent;
    if (s == "0") return "0";
    if (e >= -6 && e < count) {
        if (e < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-e - 1), '0');
            text += s;
        } else if (static_cast<long>(s.size()) <= e + 1) {
            text += s;
            text.append(static_cast<std::size_t>(e + 1) - s.size(), '0');
        } else {
            text += s.substr(0, static_cast<std::size_t>(e + 1));
            text += '.';
            text += s.substr(static_cast<std::size_t>(e + 1));
        }
        return text;
    }
    text += s[0];
    if (s.size() > 1) {
        text += '.';
        text += s.substr(1);
    }
    text += e < 0 ? "e-" : "e+";
    text += std::to_string(std::labs(e));
    return text;
}
