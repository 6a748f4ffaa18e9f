// platform/clock.h — wall-clock readings. TARVEX_FIXED_CLOCK in the environment pins them so
// that transcripts which show times and dates stay the same from run to run.
#pragma once
#include <ctime>
#include <string>

namespace platform {

std::time_t now();                  // calendar time, whole seconds
double monotonic_seconds();         // for elapsed times; 0 forever with a fixed clock
std::string local_time_text(std::time_t t);  // asctime form, ending in a line break

}  // namespace platform
