// numlib/trigonometry.cpp — angle conversions, reciprocal functions and the period-grid test.
#include "numlib/trigonometry.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846264338327950288;

}  // namespace

double deg_to_rad(double x) { return x * pi / 180.0; }
double rad_to_deg(double x) { return x * 180.0 / pi; }

double csc(double x) { return 1.0 / std::sin(x); }
double sec(double x) { return 1.0 / std::cos(x); }
double cot(double x) { return 1.0 / std::tan(x); }
double csch(double x) { return 1.0 / std::sinh(x); }
double sech(double x) { return 1.0 / std::cosh(x); }
double coth(double x) { return 1.0 / std::tanh(x); }
double acsc(double x) { return std::asin(1.0 / x); }
double asec(double x) { return std::acos(1.0 / x); }
double acot(double x) { return std::atan(1.0 / x); }
double acsch(double x) { return std::asinh(1.0 / x); }
double asech(double x) { return std::acosh(1.0 / x); }
double acoth(double x) { return std::atanh(1.0 / x); }

// For finite base and step, g(k) = base + k·step rounds monotonically in k (increasing for a
// positive step, decreasing for a negative one), so the first integer k whose g(k) reaches x
// is found by bisection over the integer-valued doubles in [0, DBL_MAX].
bool off_period_grid(double x, double base, double step) {
    if (!(x >= 0.0)) return true;
    auto at = [&](double k) { return base + k * step; };
    if (at(0.0) == x) return false;
    if (!std::isfinite(base) || !std::isfinite(step) || step == 0.0) return at(1.0) != x;
    auto reached = [&](double k) { return step > 0.0 ? at(k) >= x : at(k) <= x; };
    double lo = 0.0, hi = DBL_MAX;  // reached(lo) is false: at(0) ≠ x and the walk starts there
    if (reached(lo)) return true;   // the grid starts beyond x and moves away from it
    if (!reached(hi)) return true;
    while (true) {
        const double mid = std::floor(lo + (hi - lo) / 2.0);
        if (mid <= lo || mid >= hi) break;
        (reached(mid) ? hi : lo) = mid;
    }
    return at(hi) != x;
}
