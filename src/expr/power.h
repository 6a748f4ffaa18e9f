// expr/power.h — x^y in the errno bracket, shared by the tree walk, the flat segments and
// pow(): the same value and the same error wherever the power is written. An exponent of 2
// is the correctly rounded square, without the library call, whenever that cannot overflow
// or underflow (the library's result may differ from it in the last bit). Other small whole
// exponents give the library's bits by a few multiplications wherever they can
// (whole_power.cpp).
#pragma once
#include <cerrno>
#include <cfloat>
#include <cmath>

struct PowerResult {
    double value;
    bool ok;  // errno stayed 0
};

// True (and the square in `out`) when y is 2 and x·x is a normal number or an exact zero.
inline bool square_power(double x, double y, double& out) {
    if (y != 2.0) return false;
    out = x * x;
    return out <= DBL_MAX && (out >= DBL_MIN || x == 0.0);
}

// The largest k of whole_power.
inline constexpr int max_whole_power = 64;

// True (and pow(x, k) in `out`, bit for bit) when x^k is computed without the library: k in
// 1 … max_whole_power, x^k far enough from the overflow and underflow ranges, and not too
// near a midpoint between two doubles.
bool whole_power(double x, int k, double& out);

// The whole of checked_power(x, k) for one k in 3 … max_whole_power, as one routine (native
// code calls it for a power with that constant exponent); null for any other k.
using WholePowerRoutine = PowerResult (*)(double x) noexcept;
WholePowerRoutine whole_power_routine(int k);

inline PowerResult checked_power(double x, double y) {
    double square = 0.0;
    if (square_power(x, y, square)) return {square, true};
    if (y >= 1.0 && y <= max_whole_power && y == static_cast<double>(static_cast<int>(y)) &&
        whole_power(x, static_cast<int>(y), square))
        return {square, true};
    errno = 0;
    const double value = std::pow(x, y);
    return {value, errno == 0};
}
