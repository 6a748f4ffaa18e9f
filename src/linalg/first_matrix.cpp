// linalg/first_matrix.cpp — the first matrix of every Linear Algebra program and the shared
// result steps.
#include "linalg/first_matrix.h"

#include <cmath>

#include "expr/current_varlist.h"
#include "expr/number_read.h"
#include "items/matrix_input.h"
#include "matrix/matrix_text.h"
#include "settings/layout.h"
#include "shell/output.h"

// Gets the first operand of a program from an argument word or, when that word is absent, from
// typed input, and holds the small steps that follow a result. A failed read returns false, and
// the calling program then ends at once.
bool parse_matrix_word(const ProgramCall& call, std::size_t word, Matrix& m) {
    if (!matrix_parse(call.args[word], m, read_matrix_element)) return false;  // memory, reported
    if (m.rows > 0 && m.columns > 0) return true;
    usage_error(call.entry);
    return false;
}

bool first_matrix(const ProgramCall& call, Matrix& m, bool square, std::size_t word) {
    if (call.args.size() <= word) return matrix_input(m, input_options(call.entry, square));
    if (!parse_matrix_word(call, word, m)) return false;
    if (!square || m.rows == m.columns) return true;
    // Storage is released before usage_error, which runs the interactive form while this call is
    // still on the stack.
    matrix_free(m.data);
    usage_error(call.entry);
    return false;
}

void print_scalar_result(const char* title, double value) {
    print_colored(ColorRole::User, "%s%.*f.\n\n", title, static_cast<int>(current_layout().precision), value);
}

void save_last_result(double value) {
    if (loaded_varlist_count() == 0 || !setting_on(BoolSetting::SaveLastResults)) return;
    if (double* slot = current_ans_slot()) *slot = value;
}

void apply_io_deactivator() {
    if (setting_on(BoolSetting::IoAutomaticDeactivator))
        current_layout().set(BoolSetting::InverseOperations, false);
}

int mode_word(const char* word) {
    double value = 0;
    if (!argument_number(word, value)) return -1;
    // -0.5 passes and truncates to 0, 3.9 gives 3, and -1 and 4 are refused.
    if (!(value > -1 && value < 4)) return -1;  // also refuses NaN
    return static_cast<int>(std::trunc(value));
}
