// calc/operations_trigonometry.cpp — operations 24–37: angle transformation and the
// trigonometric and hyperbolic functions with their inverses; a picks the function (0 the
// first, any other value the second) and b is the argument.
#include <cmath>
#include <numbers>

#include "calc/operation_support.h"
#include "numlib/trigonometry.h"
#include "shell/output.h"

namespace {

// Evaluates trigonometric and hyperbolic functions, refusing arguments outside their domain before
// any computation. run_trigonometry reduces a to a flag for trigonometric, where each case tests
// the domain of the chosen function and then computes it; atan2 goes its own way because it needs
// both operands as coordinates. The domain tests run only while domains_checks() is on. Without
// them the argument reaches the math function as it is, and the result may be NaN or infinite.
constexpr double pi = std::numbers::pi;
constexpr const char* multiples_of_pi = "(DOMAIN: R\\{x|x = k*PI} )";
constexpr const char* off_zero = "(DOMAIN: ]-inf,0[U]0,+inf[ )";
constexpr const char* unit_interval = "(DOMAIN: [-1,1] )";
constexpr const char* outside_unit = "(DOMAIN: ]-inf,-1]U[1,+inf[ )";

// The limits themselves count as neither outside nor strictly inside: for b = 1 with limits −1 and
// 1 both helpers return false. The choice of helper therefore decides whether ±1 is accepted.
bool outside(double b, double low, double high) { return b < low || b > high; }
bool strictly_inside(double b, double low, double high) { return low < b && b < high; }

OperationResult trigonometric(int number, bool first, double b) {
    const bool checks = domains_checks();
    switch (number) {
        // The flag picks the direction: with a = 0, 180 degrees becomes pi; otherwise pi radians
        // become 180.
        case op::transform_angles: return first ? deg_to_rad(b) : rad_to_deg(b);
        case op::sin: return first ? std::sin(b) : std::sinh(b);
        case op::cos: return first ? std::cos(b) : std::cosh(b);
        case op::tan:
            // The poles of tan lie at pi/2 plus whole multiples of pi, hence the offset and the
            // period passed. tanh is defined everywhere, so the test applies to the first function
            // only.
            if (checks && first && !off_period_grid(b, pi / 2, pi))
                return refuse_value("\ntan function isn't defined in: ", b,
                                    "(DOMAIN: R\\{x| x = PI/2 + k*PI} )");
            return first ? std::tan(b) : std::tanh(b);
        case op::csc:
            // csc has its poles at the multiples of pi, so the grid starts at 0 here. Its
            // hyperbolic partner fails only at 0, which the next test covers with a plain
            // comparison.
            if (checks && first && !off_period_grid(b, 0, pi))
                return refuse_value("\ncsc function isn't defined in: ", b, multiples_of_pi);
            if (checks && !first && b == 0) return refuse(off_zero);
            return first ? csc(b) : csch(b);
        case op::sec:
            if (checks && first && !off_period_grid(b, pi / 2, pi))
                return refuse_value("\nsec function isn't defined in: ", b,
                                    "(DOMAIN: R\\{x|x = PI/2 + k*PI} )");
            return first ? sec(b) : sech(b);
        case op::cot:
            if (checks && first && !off_period_grid(b, 0, pi))
                return refuse_value("\ncot function isn't defined in: ", b, multiples_of_pi);
            if (checks && !first && b == 0)
                return refuse_value("\ncoth function isn't defined in: ", b, off_zero);
            return first ? cot(b) : coth(b);
        case op::asin:
            if (checks && first && outside(b, -1, 1))
                return refuse_value("\nasin function isn't defined in: ", b, unit_interval);
            return first ? std::asin(b) : std::asinh(b);
        case op::acos:
            if (checks && first && outside(b, -1, 1))
                return refuse_value("\nacos function isn't defined in: ", b, unit_interval);
            // asinh takes every real number, but acosh starts at 1, so this case needs a test for
            // both functions.
            if (checks && !first && b < 1)
                return refuse_value("\nacosh function isn't defined in: ", b, "(DOMAIN: [1,+inf] )");
            return first ? std::acos(b) : std::acosh(b);
        case op::atan:
            if (checks && !first && outside(b, -1, 1))
                return refuse_value("\natanh function isn't defined in: ", b, unit_interval);
            return first ? std::atan(b) : std::atanh(b);
        case op::acsc:
            // strictly_inside leaves −1 and 1 valid: acsc(1) is the arcsine of 1, pi/2.
            if (checks && first && strictly_inside(b, -1, 1))
                return refuse_value("\nacsc function isn't defined in: ", b, outside_unit);
            return first ? acsc(b) : acsch(b);
        case op::asec:
            if (checks && first && strictly_inside(b, -1, 1))
                return refuse_value("\nasec function isn't defined in: ", b, outside_unit);
            if (checks && !first && (b < 0 || b >= 1))
                return refuse_value("\nasech function isn't defined in: ", b, "(DOMAIN: [0, 1) )");
            return first ? asec(b) : asech(b);
        case op::acot:
            // Negating outside refuses −1 and 1 as well, where acoth is infinite.
            if (checks && !first && !outside(b, -1, 1))
                return refuse_value("\nacoth function isn't defined in: ", b,
                                    "(DOMAIN: ]-inf,-1[U]1,+inf[ )");
            return first ? acot(b) : acoth(b);
        default: return std::nullopt;
    }
}

OperationResult arc_tangent_2(double y, double x) {
    // std::atan2 raises no error at the origin and simply returns an angle, so the undefined point
    // has to be caught beforehand. One coordinate may be 0: y = 1, x = 0 gives pi/2.
    if (domains_checks() && y == 0 && x == 0) {
        print_colored(ColorRole::System, "\natan2 function isn't defined in: (0,0). ");
        return refuse("(DOMAIN: (R^2)\\{P=(y,x)|P=(0,0)} )");
    }
    return std::atan2(y, x);
}

}  // namespace

// atan2 must branch off first: its a is the y coordinate, which the other operations would read as
// a function choice.
OperationResult run_trigonometry(const OperationRequest& r) {
    if (r.number == op::atan2) return arc_tangent_2(r.a, r.b);
    return trigonometric(r.number, r.a == 0, r.b);
}
