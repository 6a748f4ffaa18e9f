// numlib/unit_conversions.h — temperature scales and km/h ↔ m/s. The flag f picks one of the
// two directions of each formula pair (celsius_fahrenheit(x, 1) takes Celsius to Fahrenheit,
// celsius_kelvin(x, 0) Celsius to Kelvin); any f other than 0 counts as 1.
#pragma once
#include <cstdint>

double celsius_fahrenheit(double x, std::uint8_t f);
double celsius_kelvin(double x, std::uint8_t f);
double celsius_rankine(double x, std::uint8_t f);
double celsius_reaumur(double x, std::uint8_t f);
double celsius_newton(double x, std::uint8_t f);
double celsius_delisle(double x, std::uint8_t f);
double celsius_romer(double x, std::uint8_t f);
double fahrenheit_kelvin(double x, std::uint8_t f);
double fahrenheit_rankine(double x, std::uint8_t f);
double fahrenheit_reaumur(double x, std::uint8_t f);
double reaumur_rankine(double x, std::uint8_t f);
// f = 0: x · 3.6 (m/s to km/h); otherwise x · 3.6^−1 (km/h to m/s).
double speed_conversion(double x, std::uint8_t f);
