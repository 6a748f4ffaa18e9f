// advcalc/equation_routines.h — second-degree equations and the sum and product of two
// complex numbers, with their operands in a small matrix.
#pragma once
#include "matrix/matrix.h"

struct ComplexParts {
    double re = 0.0;
    double im = 0.0;
};

struct QuadraticRoots {
    double first = 0.0;   // (√D − b) / 2a
    double second = 0.0;  // (−√D − b) / 2a
};

// Rows (re₁, im₁) and (re₂, im₂) of a 2 × 2 matrix; missing elements count as 0.
ComplexParts complex_sum(const MatrixData& operands);
ComplexParts complex_product(const MatrixData& operands);

// a, b, c of a·x² + b·x + c = 0 in a 1 × 3 matrix. A negative discriminant prints
// "\nThese Equation has Imaginary ROOTS.\n\n" and gives false. With a = 0 the equation is
// linear: both roots are −c / b; when b is 0 too there is no root to give, and the line
// "\nThese Equation has no ROOTS to find: 'a' and 'b' are both zero.\n\n" and false.
bool solve_quadratic(const MatrixData& coefficients, QuadraticRoots& roots);
