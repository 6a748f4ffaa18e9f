// expr/functions_control.cpp — conditionals, comparisons and loops. Only the chosen branch
// of `if` is evaluated; `for` evaluates its condition, body and step again and again. A NaN
// condition counts as true; a comparison with NaN is false.
#include "expr/internal_function_impls.h"

namespace {

template <class Compare>
EngineError compare(const CallFrame& f, Compare holds) {
    double a = 0.0, b = 0.0;
    if (auto code = f.arg(0, a); failed(code)) return code;
    if (auto code = f.arg(1, b); failed(code)) return code;
    *f.result = holds(a, b) ? 1.0 : 0.0;
    return EngineError::Ok;
}

}  // namespace

EngineError fn_if(const CallFrame& f) {
    double condition = 0.0;
    if (auto code = f.arg(0, condition); failed(code)) return code;
    return f.arg_into_result(condition != 0.0 ? 1 : 2);
}

EngineError fn_equal(const CallFrame& f) { return compare(f, [](double a, double b) { return a == b; }); }
EngineError fn_above(const CallFrame& f) { return compare(f, [](double a, double b) { return a > b; }); }
EngineError fn_below(const CallFrame& f) { return compare(f, [](double a, double b) { return a < b; }); }

// for(init, cond, step, body...): the value is the last body argument evaluated; nothing is
// stored when the condition is false from the start.
EngineError fn_for(const CallFrame& f) {
    double scratch = 0.0, condition = 0.0;
    if (auto code = f.arg(0, scratch); failed(code)) return code;
    if (auto code = f.arg(1, condition); failed(code)) return code;
    while (condition != 0.0) {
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
