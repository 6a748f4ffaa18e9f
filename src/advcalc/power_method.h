// advcalc/power_method.h — the greatest eigenvalue of a square matrix by the power method.
#pragma once
#include <cstdint>
#include <vector>

#include "matrix/matrix.h"

inline constexpr unsigned power_method_iteration_limit = 10000;

enum class PowerEnd : std::uint8_t {
    Repeated,     // the normalised vector came back exactly
    NotFinite,    // λ became infinite or NaN
    Stopped,      // Ctrl+C
    IterationLimit,
};

struct PowerResult {
    double lambda = 0;
    std::vector<double> vector;  // the last normalised vector w
    PowerEnd end = PowerEnd::Repeated;
};

// From v = (1, …, 1): w = A·v, λ = the largest component of w, w = w / λ, until w equals v
// element by element, λ is not finite, Ctrl+C is pressed, or the iteration limit is reached;
// otherwise v = w. The product always multiplies, whatever "Inverse Operations" says.
PowerResult power_method(const MatrixData& a, std::uint16_t n);
