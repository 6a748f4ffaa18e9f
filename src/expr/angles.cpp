// expr/angles.cpp — degree and radian conversions in extended precision.
#include "expr/angles.h"

#include "settings/layout.h"

namespace engine_angles {
namespace {
constexpr long double pi = 3.14159265358979323851L;
}

double to_radians(double degrees) { return static_cast<double>(degrees * pi / 180.0L); }
double to_degrees(double radians) { return static_cast<double>(radians * 180.0L / pi); }

}  // namespace engine_angles
