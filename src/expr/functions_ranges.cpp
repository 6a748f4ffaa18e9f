// expr/functions_ranges.cpp — values kept to or wrapped into a range, mapped between ranges,
// and polynomials.
#include <cerrno>
#include <cmath>

#include "expr/internal_function_impls.h"

EngineError fn_clip(const CallFrame& f) {
    double x = 0.0, lo = 0.0, hi = 0.0;
    if (auto code = f.take(x, lo, hi); failed(code)) return code;
    return f.store(x < lo ? lo : x > hi ? hi : x);
}

// clamp(x, lo, hi) wraps x into the range: clamp(5, 0, 3) and clamp(-1, 0, 3) are both 2.
EngineError fn_clamp(const CallFrame& f) {
    double x = 0.0, lo = 0.0, hi = 0.0;
    if (auto code = f.take(x, lo, hi); failed(code)) return code;
    return store_checked(f.result, [&] {
        const double v = std::fmod(x - lo, hi - lo);
        return v < 0.0 ? v + hi : v + lo;
    });
}

// pntchange(a, b, c, d, x) maps x from a … b onto c … d; a degenerate a … b gives a.
EngineError fn_pntchange(const CallFrame& f) {
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0, x = 0.0;
    if (auto code = f.take(a, b, c, d, x); failed(code)) return code;
    if (a == b) return f.store(a);
    return f.store(c + (x - a) / (b - a) * (d - c));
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
