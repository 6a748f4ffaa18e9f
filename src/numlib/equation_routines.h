// numlib/equation_routines.h — second-degree equations and the sum and product of two
// complex numbers.
#pragma once

struct ComplexParts {
    double re = 0.0;
    double im = 0.0;
};

struct QuadraticRoots {
    double first = 0.0;   // (√D − b) / 2a
    double second = 0.0;  // (−√D − b) / 2a
};

ComplexParts complex_sum(ComplexParts first, ComplexParts second);
ComplexParts complex_product(ComplexParts first, ComplexParts second);

// a, b, c of a·x² + b·x + c = 0. A negative discriminant prints
// "\nThese Equation has Imaginary ROOTS.\n\n" and gives false. With a = 0 the equation is
// linear: both roots are −c / b; when b is 0 too there is no root to give, and the line
// "\nThese Equation has no ROOTS to find: 'a' and 'b' are both zero.\n\n" and false.
bool solve_quadratic(double a, double b, double c, QuadraticRoots& roots);
