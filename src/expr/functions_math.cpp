// expr/functions_math.cpp — arithmetic internal functions: absolute value, extremes, powers.
#include <cmath>

#include "expr/internal_function_impls.h"

namespace {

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
    *f.result = best;
    return EngineError::Ok;
}

}  // namespace

EngineError fn_abs(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    *f.result = x * (x >= 0.0 ? 1.0 : -1.0);
    return EngineError::Ok;
}

EngineError fn_min(const CallFrame& f) { return extreme<true>(f); }
EngineError fn_max(const CallFrame& f) { return extreme<false>(f); }

EngineError fn_pow(const CallFrame& f) {
    double a = 0.0, b = 0.0;
    if (auto code = f.arg(0, a); failed(code)) return code;
    if (auto code = f.arg(1, b); failed(code)) return code;
    return store_checked(f.result, [&] { return std::pow(a, b); });
}

EngineError fn_sqrt(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    return store_checked(f.result, [&] { return std::sqrt(x); });
}
