// expr/angles.h — degree mode of the circular and hyperbolic functions: the setting is read
// at every call, and π is taken in extended precision.
#pragma once

namespace engine_angles {

bool degree_mode();  // "Degrees Entering on Trigonometric Operations" of the current layout
double to_radians(double degrees);
double to_degrees(double radians);

}  // namespace engine_angles
