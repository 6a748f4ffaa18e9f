// expr/functions/functions_control.cpp — conditionals, comparisons, logic and loops. Only the chosen
// branch of `if` and `select` is evaluated; `for` evaluates its condition, body and step
// again and again. A NaN counts as true (non-zero); a comparison with NaN is false.
#include "expr/functions/internal_function_impls.h"

namespace {

bool is_true(double v) { return v != 0.0; }
double truth(bool holds) { return holds ? 1.0 : 0.0; }

}  // namespace

EngineError fn_if(const CallFrame& f) {
    double condition = 0.0;
    if (auto code = f.arg(0, condition); failed(code)) return code;
    return f.arg_into_result(is_true(condition) ? 1 : 2);
}

// select(x, n, z[, p]): n for x < 0, z for x = 0, p (z without it) otherwise.
EngineError fn_select(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    const int chosen = x < 0.0 ? 1 : x == 0.0 ? 2 : (f.arg_count > 3 ? 3 : 2);
    return f.arg_into_result(chosen);
}

double pure_equal(double* x, int) noexcept { return truth(x[0] == x[1]); }
double pure_above(double* x, int) noexcept { return truth(x[0] > x[1]); }
double pure_below(double* x, int) noexcept { return truth(x[0] < x[1]); }

// Both arguments are always evaluated.
double pure_and(double* x, int) noexcept { return truth(is_true(x[0]) && is_true(x[1])); }
double pure_or(double* x, int) noexcept { return truth(is_true(x[0]) || is_true(x[1])); }
double pure_not(double* x, int) noexcept { return truth(!is_true(x[0])); }

// for(init, cond, step, body...): the value is the last body argument evaluated; nothing is
// stored when the condition is false from the start. A loop that never ends is stopped by the
// expression's breaker (the program's asks whether Ctrl+C was pressed).
EngineError fn_for(const CallFrame& f) {
    double scratch = 0.0, condition = 0.0;
    if (auto code = f.arg(0, scratch); failed(code)) return code;
    if (auto code = f.arg(1, condition); failed(code)) return code;
    while (is_true(condition)) {
        for (int i = 3; i < f.arg_count; ++i)
            if (auto code = f.arg_into_result(i); failed(code)) return code;
        if (auto code = f.arg(2, scratch); failed(code)) return code;
        if (auto code = f.arg(1, condition); failed(code)) return code;
    }
    return EngineError::Ok;
}

EngineError fn_many(const CallFrame& f) {
    for (int i = 0; i < f.arg_count; ++i)
        if (auto code = f.arg_into_result(i); failed(code)) return code;
    return EngineError::Ok;
}
