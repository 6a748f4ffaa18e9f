// expr/functions/functions_math.cpp — arithmetic internal functions: absolute value, remainders and
// parts, extremes, powers, roots, logarithms and rounding. All but abs, min, max, ceil and
// floor are checked (errno bracket); their rows say so.
#include <cerrno>
#include <cmath>

#include "numlib/vector_stats.h"
#include "expr/power.h"
#include "expr/functions/internal_function_impls.h"

double pure_abs(double* x, int) noexcept { return x[0] * (x[0] >= 0.0 ? 1.0 : -1.0); }
double pure_mod(double* x, int) noexcept { return std::fmod(x[0], x[1]); }
double pure_ipart(double* x, int) noexcept {
    double whole = 0.0;
    std::modf(x[0], &whole);
    return whole;
}
double pure_fpart(double* x, int) noexcept {
    double whole = 0.0;
    return std::modf(x[0], &whole);
}

// An argument replaces the current extreme only when strictly beyond it, so ties keep the
// first and a NaN after the first is ignored.
double pure_min(double* x, int n) noexcept { return vector_extreme(static_cast<std::size_t>(n), x, false); }
double pure_max(double* x, int n) noexcept { return vector_extreme(static_cast<std::size_t>(n), x, true); }

// The same power as the operator ^; a failing one leaves errno set for the bracket.
double pure_pow(double* x, int) noexcept { return checked_power(x[0], x[1]).value; }
double pure_sqrt(double* x, int) noexcept { return std::sqrt(x[0]); }
double pure_cbrt(double* x, int) noexcept { return std::cbrt(x[0]); }
double pure_root(double* x, int) noexcept { return std::pow(x[0], 1.0 / x[1]); }

double pure_log(double* x, int) noexcept { return std::log10(x[0]); }
double pure_log2(double* x, int) noexcept { return std::log2(x[0]); }
double pure_pow10(double* x, int) noexcept { return std::pow(10.0, x[0]); }
double pure_ln(double* x, int) noexcept { return std::log(x[0]); }
double pure_exp(double* x, int) noexcept { return std::exp(x[0]); }
double pure_exp2(double* x, int) noexcept { return std::exp2(x[0]); }

// The logarithm of a in base b: each logarithm is bracketed on its own, and a base whose
// logarithm is 0 (b = 1) has no logarithms; those cases store nothing.
EngineError fn_logn(const CallFrame& f) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    errno = 0;
    const double of_a = std::log(a);
    if (errno != 0) return EngineError::MathDomainError;
    const double of_b = std::log(b);
    if (errno != 0 || of_b == 0.0) return EngineError::MathDomainError;
    return f.store(of_a / of_b);
}

double pure_ceil(double* x, int) noexcept { return std::ceil(x[0]); }
double pure_floor(double* x, int) noexcept { return std::floor(x[0]); }
