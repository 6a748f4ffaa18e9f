// numtools/adaptive_quadrature.h — adaptive Gauss–Kronrod integration with Wynn's ε
// extrapolation: the 21-point rule on finite ranges, the 15-point rule after x = a + (1 − t)/t
// on infinite ones. The interval with the largest error is bisected until the estimate meets
// the tolerance; extrapolation over the bisections accelerates end-point singularities.
#pragma once
#include <cstdint>
#include <functional>

// The integrand: false stops the integration (an interruption or a value it cannot use).
using Integrand = std::function<bool(double x, double& y)>;

enum class QuadratureEnd : std::uint8_t {
    Converged,
    SubintervalLimit,  // the limit was reached before the tolerance
    Roundoff,          // rounding error prevents the requested tolerance
    BadIntegrand,      // a point of the range where the integrand behaves too badly
    NoConvergence,     // the extrapolation does not converge
    Divergent,         // the integral is probably divergent or converges too slowly
    Stopped,           // the integrand returned false
};

struct QuadratureResult {
    double value = 0;
    double error = 0;
    int subintervals = 0;
    long evaluations = 0;  // calls of the integrand
    QuadratureEnd end = QuadratureEnd::Converged;
};

struct QuadratureTolerance {
    double relative = 1e-12;
    double absolute = 1e-300;
    int limit = 1000;  // subintervals
};

// a and b may be ±infinity, in either order.
QuadratureResult integrate(const Integrand& f, double a, double b, const QuadratureTolerance& tol = {});
