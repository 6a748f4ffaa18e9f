// numtools/polynomial_roots.h — every complex root of a real polynomial: the eigenvalues of
// its companion matrix, each polished by Newton steps.
#pragma once
#include <functional>
#include <vector>

#include "numtools/eigen_decomposition.h"

enum class RootsEnd : std::uint8_t { Done, AllZero, NoConvergence, Stopped };

struct PolynomialRoots {
    ComplexVector roots;  // as many as the degree, in the order found
    RootsEnd end = RootsEnd::Done;
};

// coefficients[0] belongs to the highest power. Leading zeros lower the degree; trailing
// zeros are exact roots at 0.
PolynomialRoots polynomial_roots(const std::vector<double>& coefficients,
                                 const std::function<bool()>& keep_going);
