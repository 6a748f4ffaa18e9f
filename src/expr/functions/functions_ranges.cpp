// expr/functions/functions_ranges.cpp — values kept to or wrapped into a range, mapped between ranges,
// and polynomials.
#include <cerrno>
#include <cmath>

#include "expr/functions/internal_function_impls.h"

// clip(x, lo, hi)
double pure_clip(double* v, int) noexcept {
    const double x = v[0], lo = v[1], hi = v[2];
    return x < lo ? lo : x > hi ? hi : x;
}

// clamp(x, lo, hi) wraps x into the range: clamp(5, 0, 3) and clamp(-1, 0, 3) are both 2.
double pure_clamp(double* v, int) noexcept {
    const double x = v[0], lo = v[1], hi = v[2];
    const double wrapped = std::fmod(x - lo, hi - lo);
    return wrapped < 0.0 ? wrapped + hi : wrapped + lo;
}

// pntchange(a, b, c, d, x) maps x from a … b onto c … d; a degenerate a … b gives a.
double pure_pntchange(double* v, int) noexcept {
    const double a = v[0], b = v[1], c = v[2], d = v[3], x = v[4];
    if (a == b) return a;
    return c + (x - a) / (b - a) * (d - c);
}

// poly(x, ck … c0): the highest coefficient first; each term's power in the errno bracket,
// whose error stores nothing.
EngineError fn_poly(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    double sum = 0.0;
    for (int i = 1; i < f.arg_count; ++i) {
        double c = 0.0;
        if (auto code = f.arg(i, c); failed(code)) return code;
        errno = 0;
        sum += c * std::pow(x, f.arg_count - 1 - i);
        if (errno != 0) return EngineError::MathDomainError;
    }
    return f.store(sum);
}
