// numtools/eig_program.cpp — `eig MATRIX [-v]`: every eigenvalue of a square matrix, printed
// as roots prints them, and with -v a unit eigenvector beside each.
#include <cmath>
#include <string>
#include <vector>

#include "matrix/matrix_text.h"
#include "numtools/eigen_decomposition.h"
#include "numtools/numtools_programs.h"
#include "numtools/tool_output.h"
#include "numtools/tool_words.h"
#include "platform/interrupt.h"
#include "platform/stop_request.h"
#include "shell/output.h"

namespace {

// Scans every element and stops at the first infinity or NaN; a matrix without elements passes.
bool all_finite(const Matrix& m) {
    for (std::size_t i = 0; i < m.rows; ++i)
        for (std::size_t j = 0; j < m.columns; ++j)
            if (!std::isfinite(m.data[i][j])) return false;
    return true;
}

}  // namespace

void eig_program(const ProgramCall& call) {
    bool with_vectors = false;
    const std::vector<std::string> words = words_without_option(call.args, "-v", with_vectors);
    Matrix m;
    // The word count is tested first, so words[0] is read only when exactly one word is left after
    // -v is taken out.
    if (words.size() != 1 || !matrix_parse(words[0], m, matrix_element_word) || !m.has_storage() ||
        m.rows == 0 || m.rows != m.columns) {
        report_usage_error(call.entry);
        return;
    }
    if (!all_finite(m)) {
        print_error(EDOM, "The matrix has an element that is not a finite number");
        return;
    }
    // Installed before the calculation so that an interrupt can become the stop request that the
    // callback below polls.
    platform::install_interrupt_handler();
    const EigenResult r = eigen_decompose(m.data, m.rows, with_vectors,
                                          [] { return !platform::stop_requested(); });
    // A stopped or unconverged run comes back without values, so both cases must leave before the
    // printing.
    if (r.end == EigenEnd::Stopped) {
        report_stop("\nEigenvalues calculation stopped.\n\n");
        return;
    }
    if (r.end == EigenEnd::NoConvergence) {
        print_error(EDOM, "The eigenvalues have not converged");
        return;
    }
    print_complex_lines(r.values, sorted_order(r.values), with_vectors ? &r.vectors : nullptr);
    // The vectors of a symmetric matrix come from Jacobi rotations and are orthonormal, so they
    // span the space and need no test.
    if (with_vectors && !r.symmetric && vectors_defective(r.vectors))
        print_system("The matrix is defective: its eigenvectors do not span the space.\n\n");
}
