// precise/exact_value.cpp — fractions turned into intervals, and the bound on their size.
#include "precise/exact_value.h"

#include <algorithm>

// The interval is rounded outwards while the fraction stays exact.
ExactValue rational_value(const mpq_class& q, mpfr_prec_t precision) {
    ExactValue v(precision);
    mpfi_set_q(v.range.get(), q.get_mpq_t());
    v.rational = q;
    return v;
}

std::size_t rational_bit_limit(mpfr_prec_t precision) {
    // The floor of 65536 bits holds up to a precision of 8192; beyond it the limit grows, so 10000
    // bits of precision allow 80000.
    return std::max<std::size_t>(std::size_t{1} << 16, static_cast<std::size_t>(precision) * 8);
}

bool small_enough(const mpq_class& q, mpfr_prec_t precision) {
    const std::size_t bits = mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2);
    return bits <= rational_bit_limit(precision);
}
