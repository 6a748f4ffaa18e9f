// expr/power.h — x^y in the errno bracket, shared by the tree walk, the flat segments and
// pow(): the same value and the same error wherever the power is written. An exponent of 2
// is the correctly rounded square, without the library call, whenever that cannot overflow
// or underflow (the library's result may differ from it in the last bit).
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

inline PowerResult checked_power(double x, double y) {
    double square = 0.0;
    if (square_power(x, y, square)) return {square, true};
    errno = 0;
    const double value = std::pow(x, y);
    return {value, errno == 0};
}
