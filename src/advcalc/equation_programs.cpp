// advcalc/equation_programs.cpp — "Second Grade Equations Solver", "Complex Numbers Sum" and
// "Complex Numbers Product": small fixed-shape operand matrices and one routine each.
#include "advcalc/advcalc_input.h"
#include "advcalc/advcalc_matrix.h"
#include "advcalc/advcalc_programs.h"
#include "numlib/equation_routines.h"
#include "shell/output.h"

namespace {

// The operands from the first word (its shape must be `dims`, else the usage and the
// interactive form), or typed after the program's prompt. False: nothing to compute.
bool read_operands(const ProgramCall& call, MatrixDims dims, void (*print_prompt)(), Matrix& m) {
    // A call with words does not go on to the prompt: when the first word is refused, the usage is
    // shown and the program ends there.
    if (!call.interactive()) {
        if (matrix_from_word(call.args[0], m, dims)) return true;
        usage_error(call.entry);
        return false;
    }
    // The prompt comes in as a function pointer, so programs with different texts and shapes share
    // this one reading path. It is printed only when the operands are to be typed.
    print_prompt();
    return fill_typed_matrix(m, dims, call.entry);
}

void print_equation_prompt() {
    print_colored(ColorRole::Credits,
                  "\nEnter COEFFICIENTS: 'a', 'b' e 'c' of SECOND GRADE Equation:\n\"a*(x^2) + b*x + "
                  "c\"\nby inserting related inline [1 x 3] Matrix.\n\n");
    print_exit_hint();
}

void print_complex_prompt() {
    print_colored(ColorRole::Credits,
                  "\nEnter 2x2 MATRIX whose RAWS contains respectively\nREAL PART and IMAGINARY "
                  "PART of both two Operands.\n\n");
}

// Shared body of the sum and the product; the flag picks both the routine and the operator shown
// between the operands, so the two must stay in step.
void complex_operation(const ProgramCall& call, bool product) {
    Matrix m;
    if (!read_operands(call, {2, 2}, print_complex_prompt, m)) return;
    // Each row is one number, real part first. The indexes rely on the 2 × 2 shape requested from
    // read_operands just above.
    const ComplexParts first{m.data[0][0], m.data[0][1]};
    const ComplexParts second{m.data[1][0], m.data[1][1]};
    const ComplexParts result = product ? complex_product(first, second) : complex_sum(first, second);
    print_result_text("\nRESULT of Operation: (");
    print_result_number(first.re);
    print_result_text(" + ");
    print_result_number(first.im);
    // The " + " before an imaginary part is fixed text, so a negative part's sign has to come from
    // print_result_number.
    print_result_text(product ? "i) * (" : "i) + (");
    print_result_number(second.re);
    print_result_text(" + ");
    print_result_number(second.im);
    print_result_text("i) e' = a ");
    print_result_number(result.re);
    print_result_text(" + ");
    print_result_number(result.im);
    print_result_text(";\n\n");
}

}  // namespace

void second_grade_equations(const ProgramCall& call) {
    Matrix m;
    // The 1 × 3 shape is what makes the three reads of row 0 valid: a, b and c in that order.
    if (!read_operands(call, {1, 3}, print_equation_prompt, m)) return;
    QuadraticRoots roots;
    // On false there are no roots to show, so the result lines are skipped.
    if (!solve_quadratic(m.data[0][0], m.data[0][1], m.data[0][2], roots)) return;
    print_result_text("\n1st ROOT = ");
    print_result_number(roots.first);
    print_result_text(";\n2nd ROOT = ");
    print_result_number(roots.second);
    print_result_text(".\n\n");
}

void complex_numbers_sum(const ProgramCall& call) { complex_operation(call, false); }
void complex_numbers_product(const ProgramCall& call) { complex_operation(call, true); }
