// numlib/equation_routines.cpp — quadratic roots and complex sum and product.
#include "numlib/equation_routines.h"

#include <cmath>

#include "shell/output.h"

// Adds and multiplies complex numbers given as real and imaginary parts, and solves quadratics
// over the real numbers. The complex functions are pure arithmetic; solve_quadratic also prints a
// message when it returns false, and then leaves the caller's roots untouched.
ComplexParts complex_sum(ComplexParts first, ComplexParts second) {
    return {first.re + second.re, first.im + second.im};
}

ComplexParts complex_product(ComplexParts first, ComplexParts second) {
    return {first.re * second.re - first.im * second.im, first.im * second.re + first.re * second.im};
}

bool solve_quadratic(double a, double b, double c, QuadraticRoots& roots) {
    if (a == 0.0) {
        if (b == 0.0) {
            print_colored(ColorRole::System, "\nThese Equation has no ROOTS to find: 'a' and 'b' are both zero.\n\n");
            return false;
        }
        roots.first = roots.second = -c / b;
        return true;
    }
    const double d = b * b - 4 * a * c;
    if (d < 0) {
        print_colored(ColorRole::System, "\nThese Equation has Imaginary ROOTS.\n\n");
        return false;
    }
    const double root = std::sqrt(d);
    // With a = 1, b = −3, c = 2, d is 1 and the roots are 2 and 1; a negative a makes first the
    // smaller one.
    roots.first = (root - b) / (2 * a);
    roots.second = (-root - b) / (2 * a);
    return true;
}
