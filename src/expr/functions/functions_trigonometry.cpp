// expr/functions/functions_trigonometry.cpp — circular and hyperbolic functions, angle units and the
// rectangular and polar coordinates, all checked but deg and rad. In degree mode the twelve
// direct functions take degrees and the thirteen inverse ones (atan2 included) give degrees;
// the coordinates never do.
#include <cmath>

#include "numlib/trigonometry.h"
#include "expr/angles.h"
#include "expr/functions/internal_function_impls.h"

namespace {

using Unary = double (*)(double);

inline double direct(Unary compute, double x) {
    return compute(engine_angles::degree_mode() ? engine_angles::to_radians(x) : x);
}
inline double inverse(double radians) {
    return engine_angles::degree_mode() ? engine_angles::to_degrees(radians) : radians;
}

constexpr double full_turn = 6.283185307179586;

}  // namespace

double pure_sin(double* x, int) noexcept { return direct([](double v) { return std::sin(v); }, x[0]); }
double pure_sinh(double* x, int) noexcept { return direct([](double v) { return std::sinh(v); }, x[0]); }
double pure_csc(double* x, int) noexcept { return direct(csc, x[0]); }
double pure_csch(double* x, int) noexcept { return direct(csch, x[0]); }
double pure_asin(double* x, int) noexcept { return inverse(std::asin(x[0])); }
double pure_asinh(double* x, int) noexcept { return inverse(std::asinh(x[0])); }
double pure_acsc(double* x, int) noexcept { return inverse(acsc(x[0])); }
double pure_acsch(double* x, int) noexcept { return inverse(acsch(x[0])); }

double pure_cos(double* x, int) noexcept { return direct([](double v) { return std::cos(v); }, x[0]); }
double pure_cosh(double* x, int) noexcept { return direct([](double v) { return std::cosh(v); }, x[0]); }
double pure_sec(double* x, int) noexcept { return direct(sec, x[0]); }
double pure_sech(double* x, int) noexcept { return direct(sech, x[0]); }
double pure_acos(double* x, int) noexcept { return inverse(std::acos(x[0])); }
double pure_acosh(double* x, int) noexcept { return inverse(std::acosh(x[0])); }
double pure_asec(double* x, int) noexcept { return inverse(asec(x[0])); }
double pure_asech(double* x, int) noexcept { return inverse(asech(x[0])); }

double pure_tan(double* x, int) noexcept { return direct([](double v) { return std::tan(v); }, x[0]); }
double pure_tanh(double* x, int) noexcept { return direct([](double v) { return std::tanh(v); }, x[0]); }
double pure_cot(double* x, int) noexcept { return direct(cot, x[0]); }
double pure_coth(double* x, int) noexcept { return direct(coth, x[0]); }
double pure_atan(double* x, int) noexcept { return inverse(std::atan(x[0])); }
double pure_atanh(double* x, int) noexcept { return inverse(std::atanh(x[0])); }
double pure_acot(double* x, int) noexcept { return inverse(acot(x[0])); }
double pure_acoth(double* x, int) noexcept { return inverse(acoth(x[0])); }

// atan2(a, b) with a the ordinate.
double pure_atan2(double* x, int) noexcept { return inverse(std::atan2(x[0], x[1])); }

double pure_deg(double* x, int) noexcept { return engine_angles::to_degrees(x[0]); }
double pure_rad(double* x, int) noexcept { return engine_angles::to_radians(x[0]); }

double pure_recttopolr(double* x, int) noexcept { return std::sqrt(x[0] * x[0] + x[1] * x[1]); }
// The angle in 0 … 2π: a negative one is moved up a full turn (a full turn alone would put
// every point below the axis at angle 2π).
double pure_recttopola(double* x, int) noexcept {
    const double angle = std::atan2(x[1], x[0]);
    return angle < 0.0 ? angle + full_turn : angle;
}
double pure_poltorectx(double* x, int) noexcept { return x[0] * std::cos(x[1]); }
double pure_poltorecty(double* x, int) noexcept { return x[0] * std::sin(x[1]); }
