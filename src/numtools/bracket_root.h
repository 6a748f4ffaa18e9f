// numtools/bracket_root.h — a root of f in a bracket where f changes sign: Brent's method
// (inverse quadratic interpolation, secant and bisection steps), finished by bisection down
// to two neighbouring doubles; and the outward search for such a bracket around one value.
#pragma once
#include <cstdint>
#include <functional>

// f at x: false stops the search (an interruption or an evaluation error). Infinite values
// count by their sign; NaN ends a search in a bracket and is stepped over in the outward one.
using RootFunction = std::function<bool(double x, double& y)>;

enum class RootEnd : std::uint8_t {
    Root,         // x with f(x) = 0, or the end of the last bracket where |f| is smaller
    Pole,         // the sign changes where |f| grows as the bracket shrinks
    NoSignChange,
    NotANumber,   // f is NaN at x
    Stopped,      // f returned false
};

struct RootResult {
    double x = 0;
    double fx = 0;
    long evaluations = 0;
    RootEnd end = RootEnd::Root;
};

// The bracket [a, b] in either order.
RootResult find_root(const RootFunction& f, double a, double b);

// Around `start`: steps of max(|start|, 1)/1000 on both sides, doubling up to `doublings`
// times, until f changes sign (then the root in that bracket) or f is zero at a point.
RootResult find_root_near(const RootFunction& f, double start, int doublings = 60);
