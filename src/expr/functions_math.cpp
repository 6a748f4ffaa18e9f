// expr/functions_math.cpp — arithmetic internal functions: absolute value, remainders and
// parts, extremes, powers, roots, logarithms and rounding. All but abs, min, max, ceil and
// floor run in the errno bracket.
#include <cerrno>
#include <cmath>

#include "expr/internal_function_impls.h"

namespace {

template <class Compute>
EngineError unary(const CallFrame& f, Compute compute) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    return f.store(compute(x));
}

template <class Compute>
EngineError unary_checked(const CallFrame& f, Compute compute) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    return store_checked(f.result, [&] { return compute(x); });
}

template <class Compute>
EngineError binary_checked(const CallFrame& f, Compute compute) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    return store_checked(f.result, [&] { return compute(a, b); });
}

// min and max: an argument replaces the current extreme only when strictly beyond it, so ties
// keep the first and a NaN after the first is ignored.
template <bool Smallest>
EngineError extreme(const CallFrame& f) {
    double best = 0.0;
    if (auto code = f.arg(0, best); failed(code)) return code;
    for (int i = 1; i < f.arg_count; ++i) {
        double v = 0.0;
        if (auto code = f.arg(i, v); failed(code)) return code;
        if (Smallest ? v < best : v > best) best = v;
    }
    return f.store(best);
}

}  // namespace

EngineError fn_abs(const CallFrame& f) {
    return unary(f, [](double x) { return x * (x >= 0.0 ? 1.0 : -1.0); });
}
EngineError fn_mod(const CallFrame& f) {
    return binary_checked(f, [](double a, double b) { return std::fmod(a, b); });
}
EngineError fn_ipart(const CallFrame& f) {
    return unary_checked(f, [](double x) {
        double whole = 0.0;
        std::modf(x, &whole);
        return whole;
    });
}
EngineError fn_fpart(const CallFrame& f) {
    return unary_checked(f, [](double x) {
        double whole = 0.0;
        return std::modf(x, &whole);
    });
}

EngineError fn_min(const CallFrame& f) { return extreme<true>(f); }
EngineError fn_max(const CallFrame& f) { return extreme<false>(f); }

EngineError fn_pow(const CallFrame& f) {
    return binary_checked(f, [](double a, double b) { return std::pow(a, b); });
}
EngineError fn_sqrt(const CallFrame& f) { return unary_checked(f, [](double x) { return std::sqrt(x); }); }
EngineError fn_cbrt(const CallFrame& f) { return unary_checked(f, [](double x) { return std::cbrt(x); }); }
EngineError fn_root(const CallFrame& f) {
    return binary_checked(f, [](double a, double b) { return std::pow(a, 1.0 / b); });
}

EngineError fn_log(const CallFrame& f) { return unary_checked(f, [](double x) { return std::log10(x); }); }
EngineError fn_log2(const CallFrame& f) { return unary_checked(f, [](double x) { return std::log2(x); }); }
EngineError fn_pow10(const CallFrame& f) { return unary_checked(f, [](double x) { return std::pow(10.0, x); }); }
EngineError fn_ln(const CallFrame& f) { return unary_checked(f, [](double x) { return std::log(x); }); }
EngineError fn_exp(const CallFrame& f) { return unary_checked(f, [](double x) { return std::exp(x); }); }
EngineError fn_exp2(const CallFrame& f) { return unary_checked(f, [](double x) { return std::exp2(x); }); }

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

EngineError fn_ceil(const CallFrame& f) { return unary(f, [](double x) { return std::ceil(x); }); }
EngineError fn_floor(const CallFrame& f) { return unary(f, [](double x) { return std::floor(x); }); }
