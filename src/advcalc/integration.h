// advcalc/integration.h — the functions "Function Integration" offers and its three rules.
#pragma once
#include <cstddef>
#include <cstdint>

using IntegrableFunction = double (*)(double);

struct IntegrableEntry {
    const char* name;  // shown as stored, up to 49 characters
    IntegrableFunction function;
};

inline constexpr std::size_t integrable_count = 39;
extern const IntegrableEntry integrable_functions[integrable_count];

// Simpson's 1/3 rule, Simpson's 3/8 rule, the trapezoidal rule (summed in single precision),
// and the choice of no rule, whose result is 0.
enum class IntegrationMethod : std::uint8_t { Simpson13, Simpson38, Trapezoid, None };

// The integral of f from x0 to xn over `intervals` equal steps. Zero intervals or equal
// extremes are not refused: the step is then infinite or NaN and so is the result.
double integrate(IntegrableFunction f, double x0, double xn, std::uint16_t intervals,
                 IntegrationMethod method);
