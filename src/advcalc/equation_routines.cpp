// advcalc/equation_routines.cpp — quadratic roots and complex sum and product.
#include "advcalc/equation_routines.h"

#include <cmath>

#include "shell/output.h"

namespace {

// Operands are read through here so that a matrix smaller than expected gives zeros and not a read
// past its end.
double at(const MatrixData& m, std::size_t i, std::size_t j) { return matrix_element_or_zero(m, i, j); }

}  // namespace

ComplexParts complex_sum(const MatrixData& operands) {
    return {at(operands, 0, 0) + at(operands, 1, 0), at(operands, 0, 1) + at(operands, 1, 1)};
}

ComplexParts complex_product(const MatrixData& operands) {
    const double re1 = at(operands, 0, 0), im1 = at(operands, 0, 1);
    const double re2 = at(operands, 1, 0), im2 = at(operands, 1, 1);
    // (1 + 2i) · (3 + 4i) gives 1·3 − 2·4 = −5 and 2·3 + 1·4 = 10.
    return {re1 * re2 - im1 * im2, im1 * re2 + re1 * im2};
}

bool solve_quadratic(const MatrixData& coefficients, QuadraticRoots& roots) {
    const double a = at(coefficients, 0, 0), b = at(coefficients, 0, 1), c = at(coefficients, 0, 2);
    // Tested before the general formula, which divides by 2a. With a = 0, b = 2, c = −6 both roots
    // are 3.
    if (a == 0.0) {
        if (b == 0.0) {
            print_system("\nThese Equation has no ROOTS to find: 'a' and 'b' are both zero.\n\n");
            return false;
        }
        roots.first = roots.second = -c / b;
        return true;
    }
    // For a = 1, b = −3, c = 2 the discriminant is 1 and the roots are 2 and 1. A discriminant of
    // 0 is let through and gives the same root twice.
    const double d = b * b - 4 * a * c;
    if (d < 0) {
        print_system("\nThese Equation has Imaginary ROOTS.\n\n");
        return false;
    }
    const double root = std::sqrt(d);
    roots.first = (root - b) / (2 * a);
    roots.second = (-root - b) / (2 * a);
    return true;
}
