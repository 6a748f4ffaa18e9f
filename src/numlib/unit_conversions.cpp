// numlib/unit_conversions.cpp — the conversion formulas, with their constants as given
// (0.5555555556 to ten digits, 273.15, 459.67, 491.67, …).
#include "numlib/unit_conversions.h"

#include "numlib/integer_math.h"

namespace {

// Tests f instead of computing 1 − 2f, so f = 2 still gives −1 and not −3.
int sign_for(std::uint8_t f) { return f ? -1 : 1; }  // 1 − 2f for f in {0, 1}

}  // namespace

// The ten-digit factor leaves a trace: 212 with f = 0 gives 180 · 0.5555555556 = 100.000000008, so
// a round trip is not exact.
double celsius_fahrenheit(double x, std::uint8_t f) {
    return f ? x * 1.8 + 32 : (x - 32) * 0.5555555556;
}
// Here f = 0 adds 273.15, so the flag runs opposite to the Celsius pairs around it.
double celsius_kelvin(double x, std::uint8_t f) { return sign_for(f) * 273.15 + x; }
double celsius_rankine(double x, std::uint8_t f) {
    return f ? x * 1.8 + 32 + 459.67 : (x - 32 - 459.67) / 1.8;
}
double celsius_reaumur(double x, std::uint8_t f) { return f ? x * 0.8 : x * 1.25; }
double celsius_newton(double x, std::uint8_t f) { return f ? x * 33 / 100 : x * 100 / 33; }
double celsius_delisle(double x, std::uint8_t f) { return f ? (100 - x) * 1.5 : 100 - x / 1.5; }
double celsius_romer(double x, std::uint8_t f) {
    return f ? x * 0.525 + 7.5 : (x - 7.5) * 40 / 21;
}
double fahrenheit_kelvin(double x, std::uint8_t f) {
    return f ? (x + 459.67) / 1.8 : x * 1.8 - 459.67;
}
// The negated sign makes f = 1 add: 32 becomes 491.67.
double fahrenheit_rankine(double x, std::uint8_t f) { return -sign_for(f) * 459.67 + x; }
double fahrenheit_reaumur(double x, std::uint8_t f) {
    return f ? (x - 32) / 2.25 : x * 2.25 + 32;
}
double reaumur_rankine(double x, std::uint8_t f) {
    return f ? x * 2.25 + 491.67 : (x - 491.67) / 2.25;
}
// The sign serves as the exponent: 36 with f = 1 is 36 · 3.6^−1 = 10.
double speed_conversion(double x, std::uint8_t f) { return x * int_power(3.6, sign_for(f)); }
