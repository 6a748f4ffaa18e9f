// expr/functions_trigonometry.cpp — circular and hyperbolic functions. In degree mode the
// direct ones take degrees and the inverse ones give degrees.
#include <cmath>

#include "expr/angles.h"
#include "expr/internal_function_impls.h"

namespace {

using Unary = double (*)(double);

EngineError direct(const CallFrame& f, Unary compute) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    if (engine_angles::degree_mode()) x = engine_angles::to_radians(x);
    return store_checked(f.result, [&] { return compute(x); });
}

EngineError inverse(const CallFrame& f, Unary compute) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    const EngineError code = store_checked(f.result, [&] { return compute(x); });
    if (engine_angles::degree_mode()) *f.result = engine_angles::to_degrees(*f.result);
    return code;
}

double sin_of(double x) { return std::sin(x); }
double sinh_of(double x) { return std::sinh(x); }
double asin_of(double x) { return std::asin(x); }
double asinh_of(double x) { return std::asinh(x); }

}  // namespace

EngineError fn_sin(const CallFrame& f) { return direct(f, sin_of); }
EngineError fn_sinh(const CallFrame& f) { return direct(f, sinh_of); }
EngineError fn_asin(const CallFrame& f) { return inverse(f, asin_of); }
EngineError fn_asinh(const CallFrame& f) { return inverse(f, asinh_of); }
