// expr/angles.h — degree mode of the circular and hyperbolic functions: the setting is read
// at every call, and π is taken in extended precision.
#pragma once
#include "settings/layout.h"

namespace engine_angles {

// "Degrees Entering on Trigonometric Operations" of the current layout
inline bool degree_mode() { return setting_on(BoolSetting::DegreesEnteringOnTrigonometricOperations); }
double to_radians(double degrees);
double to_degrees(double radians);

}  // namespace engine_angles
