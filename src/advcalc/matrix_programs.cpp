// advcalc/matrix_programs.cpp — "Greatest Eigen Value" and "Linear Systems Solver": a matrix
// of free dimensions, typed or given as a word.
#include <cstdio>

#include "advcalc/advcalc_input.h"
#include "advcalc/advcalc_matrix.h"
#include "advcalc/advcalc_programs.h"
#include "advcalc/linear_elimination.h"
#include "advcalc/power_method.h"
#include "matrix/matrix_text.h"
#include "shell/output.h"

namespace {

// Solves two matrix problems for the user: the greatest eigenvalue of a square matrix and the
// solution of a linear system. Both programs take the matrix from the command word or, when
// interactive, from typed input, and check its shape with square() or augmented() where the input
// step has not settled it. The numeric work is then left to power_method or solve_augmented, and
// the outcome is printed as a result or as a message.
bool square(const Matrix& m) { return m.has_storage() && m.rows > 0 && m.rows == m.columns; }
bool augmented(const Matrix& m) {
    // Two equations in two unknowns need 2 rows of 3 elements, the third holding the right-hand
    // side.
    return m.has_storage() && m.rows > 0 && m.columns == m.rows + 1;
}

// Without convergence the last vector is no answer: the message stands alone.
void print_eigen_result(const PowerResult& r) {
    switch (r.end) {
    case PowerEnd::Stopped:
        print_system("\nGreatest EIGEN Value calculation has been stopped.\n\n");
        return;
    case PowerEnd::IterationLimit:
        print_system("\nGreatest EIGEN Value has not converged after %u iterations.\n\n",
                     power_method_iteration_limit);
        return;
    case PowerEnd::NotFinite:
        print_system("\nGreatest EIGEN Value has not converged: the value is not finite.\n\n");
        return;
    case PowerEnd::Repeated: break;
    }
    print_result_text("\nGreatest EIGEN Value is: ");
    print_result_number(r.lambda);
    print_result_text(".\nAn EIGEN Vector is:\n\n");
    MatrixData column;
    // Each component becomes a row of one element, so the vector prints as an n × 1 column.
    for (double x : r.vector) column.push_back({x});
    matrix_print(stdout, column, {static_cast<std::uint16_t>(r.vector.size()), 1});
}

}  // namespace

void greatest_eigen_value(const ProgramCall& call) {
    Matrix a;
    if (!call.interactive()) {
        // An unreadable word and a matrix that is not square both end in the usage line.
        if (!matrix_from_word(call.args[0], a) || !square(a)) {
            usage_error(call.entry);
            return;
        }
    } else if (!input_typed_matrix(a, call.entry, true)) {
        return;
    }
    print_eigen_result(power_method(a.data, a.rows));
}

void linear_systems_solver(const ProgramCall& call) {
    Matrix a;
    if (!call.interactive()) {
        if (!matrix_from_word(call.args[0], a) || !augmented(a)) {
            usage_error(call.entry);
            return;
        }
    } else {
        print_colored(ColorRole::Credits,
                      "\nEnter Complete Matrix correxpondant to the Linear System you want the "
                      "Program to solve.\n\n");
        // The last argument is false here, where the eigenvalue program passes true, so the shape
        // is checked afterwards with a message of its own.
        if (!input_typed_matrix(a, call.entry, false)) return;
        if (!augmented(a)) {
            print_error(EDOM, "You have to insert an [R X R+1] Matrix");
            return;
        }
    }
    // The elimination overwrites a.data, so the entered coefficients are gone afterwards. Row
    // exchange is on, which lets a system with a zero in its first pivot still be solved.
    if (!solve_augmented(a.data, a.rows, true)) {
        print_error(EDOM, "The Linear System has no unique solution");
        return;
    }
    print_result_text("Simultaneous Solutions of the given Linear System are:\n\n");
    print_plain("%s", SEPARATOR_LINE);
    for (std::size_t i = 0; i < a.rows; ++i) {
        print_colored(ColorRole::User, "%c => ", static_cast<int>('a' + i));
        // Index a.rows is the last column, where the solution stands. The rows 1 1 3 and 1 -1 1
        // give a => 2 and b => 1.
        print_result_number(a.data[i][a.rows]);
        print_result_text(";\n");
    }
    print_plain("%s", SEPARATOR_LINE);
    print_plain("\n");
}
