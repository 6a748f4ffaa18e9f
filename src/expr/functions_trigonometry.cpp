// expr/functions_trigonometry.cpp — circular and hyperbolic functions, angle units and the
// rectangular and polar coordinates. In degree mode the twelve direct functions take degrees
// and the thirteen inverse ones (atan2 included) give degrees; the coordinates never do.
#include <cmath>

#include "calc/trigonometry.h"
#include "expr/angles.h"
#include "expr/internal_function_impls.h"

namespace {

using Unary = double (*)(double);

// Degree mode converts the argument before compute sees it, hyperbolic functions included: sin(90)
// becomes the sine of π/2, about 1, and sinh(180) becomes sinh(π).
EngineError direct(const CallFrame& f, Unary compute) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    if (engine_angles::degree_mode()) x = engine_angles::to_radians(x);
    return store_checked(f.result, [&] { return compute(x); });
}

// The value is stored before the conversion, so a math error keeps the radian value.
EngineError to_degrees_if_asked(const CallFrame& f, EngineError code) {
    // Both conditions matter: a failed call may have left no new result to convert, and radian
    // mode keeps the value as stored. In degree mode asin(1) stores π/2 and is rewritten here as
    // 90.
    if (!failed(code) && engine_angles::degree_mode()) *f.result = engine_angles::to_degrees(*f.result);
    // The incoming code is handed back unchanged, so callers can return this call directly.
    return code;
}

// Mirror of direct: the argument is a plain ratio or number and is never converted, only the
// resulting angle is.
EngineError inverse(const CallFrame& f, Unary compute) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    // store_checked is an argument of the outer call, so it has finished writing *f.result before
    // the conversion reads it.
    return to_degrees_if_asked(f, store_checked(f.result, [&] { return compute(x); }));
}

// Two-argument form without any angle-unit step, which is what keeps the coordinate functions in
// radians whatever the mode.
template <class Compute>
EngineError coordinate(const CallFrame& f, Compute compute) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    return store_checked(f.result, [&] { return compute(a, b); });
}

// std::sin and its siblings are overloaded, so these one-signature wrappers give direct and
// inverse a plain function that fits Unary.
double sin_of(double x) { return std::sin(x); }
double cos_of(double x) { return std::cos(x); }
double tan_of(double x) { return std::tan(x); }
double sinh_of(double x) { return std::sinh(x); }
double cosh_of(double x) { return std::cosh(x); }
double tanh_of(double x) { return std::tanh(x); }
double asin_of(double x) { return std::asin(x); }
double acos_of(double x) { return std::acos(x); }
double atan_of(double x) { return std::atan(x); }
double asinh_of(double x) { return std::asinh(x); }
double acosh_of(double x) { return std::acosh(x); }
double atanh_of(double x) { return std::atanh(x); }

// 2π as a double, in radians because the coordinate functions ignore degree mode.
constexpr double full_turn = 6.283185307179586;

}  // namespace

EngineError fn_sin(const CallFrame& f) { return direct(f, sin_of); }
EngineError fn_sinh(const CallFrame& f) { return direct(f, sinh_of); }
EngineError fn_csc(const CallFrame& f) { return direct(f, csc); }
EngineError fn_csch(const CallFrame& f) { return direct(f, csch); }
EngineError fn_asin(const CallFrame& f) { return inverse(f, asin_of); }
EngineError fn_asinh(const CallFrame& f) { return inverse(f, asinh_of); }
EngineError fn_acsc(const CallFrame& f) { return inverse(f, acsc); }
EngineError fn_acsch(const CallFrame& f) { return inverse(f, acsch); }

EngineError fn_cos(const CallFrame& f) { return direct(f, cos_of); }
EngineError fn_cosh(const CallFrame& f) { return direct(f, cosh_of); }
EngineError fn_sec(const CallFrame& f) { return direct(f, sec); }
EngineError fn_sech(const CallFrame& f) { return direct(f, sech); }
EngineError fn_acos(const CallFrame& f) { return inverse(f, acos_of); }
EngineError fn_acosh(const CallFrame& f) { return inverse(f, acosh_of); }
EngineError fn_asec(const CallFrame& f) { return inverse(f, asec); }
EngineError fn_asech(const CallFrame& f) { return inverse(f, asech); }

EngineError fn_tan(const CallFrame& f) { return direct(f, tan_of); }
EngineError fn_tanh(const CallFrame& f) { return direct(f, tanh_of); }
EngineError fn_cot(const CallFrame& f) { return direct(f, cot); }
EngineError fn_coth(const CallFrame& f) { return direct(f, coth); }
EngineError fn_atan(const CallFrame& f) { return inverse(f, atan_of); }
EngineError fn_atanh(const CallFrame& f) { return inverse(f, atanh_of); }
EngineError fn_acot(const CallFrame& f) { return inverse(f, acot); }
EngineError fn_acoth(const CallFrame& f) { return inverse(f, acoth); }

// atan2(a, b) with a the ordinate.
EngineError fn_atan2(const CallFrame& f) {
    // Two arguments rule out the inverse helper, so its steps are repeated here. The signs of both
    // select the quadrant: atan2(1, -1) is 3π/4, or 135 in degree mode.
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    return to_degrees_if_asked(f, store_checked(f.result, [&] { return std::atan2(a, b); }));
}

EngineError fn_deg(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    // An explicit conversion that does not consult degree mode, so deg gives the same answer in
    // both modes.
    return f.store(engine_angles::to_degrees(x));
}
EngineError fn_rad(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    return f.store(engine_angles::to_radians(x));
}

EngineError fn_recttopolr(const CallFrame& f) {
    return coordinate(f, [](double x, double y) { return std::sqrt(x * x + y * y); });
}
// The angle in 0 … 2π: a negative one is moved up a full turn (a full turn alone would put
// every point below the axis at angle 2π).
EngineError fn_recttopola(const CallFrame& f) {
    // The point arrives as (x, y) but std::atan2 wants the ordinate first, hence the swap.
    return coordinate(f, [](double x, double y) {
        const double angle = std::atan2(y, x);
        // std::atan2 answers in −π … π, so only the lower half needs moving: (0, -1) gives −π/2
        // and becomes 3π/2, while (1, 0) stays at 0.
        return angle < 0.0 ? angle + full_turn : angle;
    });
}
EngineError fn_poltorectx(const CallFrame& f) {
    // The angle t is in radians even in degree mode: r = 2 and t = π give -2.
    return coordinate(f, [](double r, double t) { return r * std::cos(t); });
}
EngineError fn_poltorecty(const CallFrame& f) {
    return coordinate(f, [](double r, double t) { return r * std::sin(t); });
}
