// linalg/single_matrix_programs.cpp — the programs of one matrix: sort, norm, determinant,
// trace, rank, SVD, inverse, transposition, ill-condition check and LU decomposition.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "input/line_read.h"
#include "items/matrix_input.h"
#include "items/random_fill.h"
#include "linalg/first_matrix.h"
#include "linalg/linalg_programs.h"
#include "matrix/matrix_algorithms.h"
#include "matrix/matrix_text.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"
#include "shell/text_helpers.h"

namespace {

// Runs the commands that work on one matrix. Each program obtains a matrix, through first_matrix
// or sort's own menu and arguments, gives up quietly if that fails, hands the data to a numeric
// routine and prints what comes back. Norm, determinant, trace and rank also save their value as
// the last result. After the routines that a termination signal can cut short, stop_if_terminating
// has to come before their output is read. Inversion leaves its answer in the right half of a
// widened matrix, which the helpers here print or copy out.
int precision() { return static_cast<int>(current_layout().precision); }

// Columns n … 2n − 1 of an inverted augmented matrix.
Matrix inverse_block(const MatrixData& augmented, std::uint16_t n) {
    Matrix inverse;
    inverse.rows = inverse.columns = n;
    // For n = 3 each row gives up its elements 3, 4 and 5; the left half is not copied.
    for (std::size_t i = 0; i < n; ++i)
        inverse.data.emplace_back(augmented[i].begin() + n, augmented[i].begin() + 2 * n);
    return inverse;
}

// The rows of the inverse in the one-line text form's separators, so a row can be pasted
// into a command.
void print_inverse_rows(const MatrixData& augmented, std::uint16_t n) {
    // A double has at most 309 digits before the point, so with sign and point 311 of the 510
    // usable characters are taken and 199 remain for decimals.
    char text[512];  // the widest double at the widest precision, and its separator
    for (std::size_t i = 0; i < n; ++i) {
        platform::stop_if_terminating();
        for (std::size_t j = n; j < 2u * n; ++j) {
            // With n = 2, j runs over 2 and 3: a comma follows the first value and a semicolon
            // closes the row.
            const char separator = j + 1 < 2u * n ? ',' : ';';
            // The conversion prints exactly as "%.*f" does, without printf's cost per element.
            const auto [end, error] = std::to_chars(text, text + sizeof text - 2, augmented[i][j],
                                                    std::chars_format::fixed, precision());
            // On failure the buffer's contents are unspecified, so the element goes through the
            // formatted print instead and the buffer write is skipped.
            if (error != std::errc()) {
                print_colored(ColorRole::User, "%.*f%c ", precision(), augmented[i][j], separator);
                continue;
            }
            // The conversion was limited to two bytes short of the buffer, which keeps room for
            // these two characters. Nothing terminates the text, so its length is passed: "1.50"
            // has 4 characters and 6 are written.
            end[0] = separator;
            end[1] = ' ';
            write_colored(ColorRole::User, std::string_view(text, static_cast<std::size_t>(end + 2 - text)));
        }
        write_colored(ColorRole::User, "\n");
    }
}

// A rows × columns matrix of random whole numbers; false when the user left a prompt.
bool random_matrix(Matrix& m) {
    MatrixDims dims;
    if (!dimensions_prompt(dims)) return false;
    if (!matrix_alloc(m.data, dims)) return false;
    // The allocation is handed only the data, so the shape must be recorded here as well.
    m.rows = dims.rows;
    m.columns = dims.columns;
    return random_fill(m.data, dims);
}

// Sort's own menu: typed in or random, until one of them gives a matrix. False: back.
bool sort_menu_matrix(const ProgramCall& call, Matrix& m) {
    const char back = ascii_upper(exit_char);
    const char accepted[] = {'A', 'B', back, '\0'};
    for (;;) {
        {
            // The guard covers the menu text alone; its block closes before the key is read.
            const QuietHidden menu;
            print_colored(ColorRole::Credits, "\nSelect Matrix Filling Mode.\n");
            print_colored(ColorRole::Credits, "A for User Matrix Inserting, B for Random Matrix Generation;\n");
            print_colored(ColorRole::Credits, "- %c to go Back..\n\n", exit_char);
            print_plain("%s", SEPARATOR_LINE);
        }
        const char key = read_choice_key(accepted);
        if (key == 0 || key == back) return false;
        // A failed or abandoned input does not end the program: the loop shows the menu again.
        if (key == 'A' ? matrix_input(m, input_options(call.entry)) : random_matrix(m)) return true;
    }
}

void sort_matrix(Matrix& m) {
    const MatrixDims dims = m.dims();
    // The first factor is widened before multiplying: 60000 × 60000 is 3.6 billion, more than an
    // int holds.
    std::vector<double> values(std::size_t{dims.rows} * dims.columns);
    // The whole matrix is sorted as a single sequence, not row by row. Both flatten calls must use
    // the same dimensions for the values to fit back.
    flatten(m.data, dims, values.data(), FlattenDirection::ToVector);
    std::qsort(values.data(), values.size(), sizeof(double), compare_values);
    flatten(m.data, dims, values.data(), FlattenDirection::FromVector);
}

}  // namespace

void sort_program(const ProgramCall& call) {
    Matrix m;
    if (call.interactive()) {
        if (!sort_menu_matrix(call, m)) return;
    } else {
        // An argument count other than two becomes -1 and leaves by the same usage error as an
        // unknown mode word.
        const int mode = call.args.size() == 2 ? mode_word(call.args[0]) : -1;
        if (mode < 0) return usage_error(call.entry);
        if (mode == 3) return;
        // Mode 0 parses the matrix from argument 1; the random mode asks for its dimensions at a
        // prompt, even when run as a command.
        if (mode == 0 ? !parse_matrix_word(call, 1, m) : !random_matrix(m)) return;
    }
    print_plain("%s", SEPARATOR_LINE);
    sort_matrix(m);
    print_colored(ColorRole::User, "\nMatrix has been sort with Ascending Order:\n\n");
    print_plain("%s", SEPARATOR_LINE);
    matrix_print(stdout, m.data, m.dims());
}

void norm_program(const ProgramCall& call) {
    int mode = 0;
    if (call.interactive()) {
        {
            const QuietHidden menu;
            print_plain("\nSelect Norm Calculation Mode:\n");
            print_plain("- A for P-Norm, B for 1-Norm, C for Inf-Norm;\n");
            print_plain("- D to go Back...\n\n");
            print_plain("%s", SEPARATOR_LINE);
        }
        const int key = read_any_key();
        if (key < 0 || key == platform::interrupt_key) return;  // Ctrl+C goes back, as D does
        const char choice = ascii_upper(static_cast<char>(key));
        if (choice == 'D') return;
        // Keys other than A, B and D all select mode 2, the Inf-Norm.
        mode = choice == 'A' ? 0 : choice == 'B' ? 1 : 2;
    } else {
        mode = mode_word(call.args[0]);
        if (mode < 0) return usage_error(call.entry);
        if (mode == 3) return;
    }
    Matrix m;
    if (!first_matrix(call, m, true, 1)) return;
    // Modes 1 and 2 share one routine, and its last argument selects the Inf-Norm.
    const double norm = mode == 0 ? norm_p(m.data, m.rows) : norm_1_inf(m.data, m.rows, mode == 2);
    print_scalar_result("\nInserted Quad Matrix NORM is: ", norm);
    save_last_result(norm);
}

void determinant_program(const ProgramCall& call) {
    Matrix m;
    // The determinant is given only the row count as its size, so the matrix has to be square.
    // Rank, SVD and transposition pass false here and hand on both dimensions.
    if (!first_matrix(call, m, true)) return;
    const double det = determinant(m.data, m.rows);
    platform::stop_if_terminating();  // the long routines stop early for SIGTERM and SIGHUP
    print_scalar_result("\nInserted Quad Matrix DETERMINANT is: ", det);
    save_last_result(det);
}

void trace_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, true)) return;
    const double sum = trace(m.data, m.rows);
    print_scalar_result("\nInserted Quad Matrix TRACE is: ", sum);
    save_last_result(sum);
}

void rank_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, false)) return;
    const int rank = matrix_rank(m.data, m.dims());
    platform::stop_if_terminating();
    if (rank < 0) return;  // memory exhausted, reported
    // Negative values have already returned, so the cast to the type that %hu expects keeps the
    // rank intact.
    print_colored(ColorRole::User, "\nInserted Matrix RANK is: %hu.\n\n", static_cast<unsigned short>(rank));
    save_last_result(rank);
}

void svd_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, false)) return;
    std::vector<double> w;
    const bool decomposed = svd(m.data, m.dims(), w, nullptr);  // the values alone are shown
    platform::stop_if_terminating();
    if (!decomposed) return;
    print_colored(ColorRole::User, "\nSINGULAR VALUES Vector is:\n");
    print_plain("%s", SEPARATOR_LINE);
    print_stop_hint();
    // A matrix has as many singular values as its smaller dimension: a 3 × 5 one lists three,
    // numbered 0 to 2.
    const std::size_t count = std::min(m.rows, m.columns);
    for (std::size_t i = 0; i < count && i < w.size(); ++i) {
        print_colored(ColorRole::User, "- %llu: %.*f\n", static_cast<unsigned long long>(i), precision(), w[i]);
        // Checked after each value, so a long list can be abandoned midway; the closing separator
        // is then not printed.
        if (check_stop_request()) return;
    }
    print_plain("%s", SEPARATOR_LINE);
    print_plain("\n\n");
}

void inverse_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, true)) return;
    const bool inverted = invert(m.data, m.rows);
    // Must precede the test below, or an inversion cut short by a signal could be reported as a
    // singular matrix.
    platform::stop_if_terminating();
    if (!inverted) {
        print_error(EPERM, "You cannot invert SINGULAR Matrixes");
        return;
    }
    print_colored(ColorRole::System, "\nINVERSE MATRIX of inserted Quad Matrix is:\n\n");
    print_inverse_rows(m.data, m.rows);
}

void ill_condition_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, true)) return;
    // Taken before the inversion, which works in place on the same data and would leave no
    // original to measure.
    const double norm = norm_p(m.data, m.rows);
    const bool inverted = invert(m.data, m.rows);
    platform::stop_if_terminating();
    if (!inverted) {
        print_plain("You cannot invert SINGULAR Matrixes");
        return;
    }
    // norm_p takes no column offset, so the inverse is copied out of the right half into a matrix
    // of its own.
    const Matrix inverse = inverse_block(m.data, m.rows);
    // The condition number is the norm of the matrix times the norm of its inverse: 4 and 0.5 give
    // 2. Large values mean that small input errors grow in a solution.
    print_scalar_result("\nInserted Quad Matrix ILL CONDITION CHECKING is: ",
                        norm * norm_p(inverse.data, inverse.rows));
}

void transpose_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, false)) return;
    MatrixData transposed;
    // The dimensions are swapped for the target, 2 × 3 becoming 3 × 2, while transpose below
    // receives those of the source.
    if (!matrix_alloc(transposed, {m.columns, m.rows})) return;
    transpose(m.data, transposed, m.dims());
    print_colored(ColorRole::System, "\nTRANSPOSED MATRIX of Inserted Matrix is:\n\n");
    matrix_print(stdout, transposed, {m.columns, m.rows});
}

void lu_program(const ProgramCall& call) {
    Matrix m;
    if (!first_matrix(call, m, true)) return;
    MatrixData l, u;
    // Both factors get the full square shape before decomposing; if the first allocation fails,
    // the second is not tried.
    if (!matrix_alloc(l, m.dims()) || !matrix_alloc(u, m.dims())) return;
    const bool decomposed = lu_decompose(m.rows, m.data, l, u);
    platform::stop_if_terminating();
    if (!decomposed) {
        print_error(EPERM, "You cannot LU-decompose SINGULAR Matrixes");
        return;
    }
    print_colored(ColorRole::User,
                  "\nInserted Matrix has been correctly LU-decomposed\ninto Triangular Matrixes "
                  "respectively: L as Lower and U as Upper:\n\n");
    matrix_print(stdout, l, m.dims());
    matrix_print(stdout, u, m.dims());
}
