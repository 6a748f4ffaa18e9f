// advcalc/advcalc_matrix.cpp — operand matrices from words and from the interactive input.
#include "advcalc/advcalc_matrix.h"

#include "expr/number_read.h"
#include "items/matrix_input.h"
#include "matrix/matrix_text.h"

// Obtains operand matrices by parsing a word or by letting the user type them. The overload with
// dimensions parses through the general one and then checks the shape. Except in the general
// overload, failure leaves an empty Matrix behind.
bool matrix_from_word(std::string_view word, Matrix& m) {
    return matrix_parse(word, m, read_matrix_element);
}

bool matrix_from_word(std::string_view word, Matrix& m, MatrixDims dims) {
    if (matrix_from_word(word, m) && m.rows == dims.rows && m.columns == dims.columns &&
        m.has_storage())
        return true;
    m = Matrix();
    return false;
}

bool fill_typed_matrix(Matrix& m, MatrixDims dims, const ProgramEntry& entry) {
    m = Matrix();
    if (!matrix_alloc(m.data, dims)) return false;
    if (!matrix_fill(m.data, dims, entry.zero_guard)) {
        m = Matrix();
        return false;
    }
    // The dimensions are set only after every element is in, as matrix_fill works on the bare
    // data.
    m.rows = dims.rows;
    m.columns = dims.columns;
    return true;
}

bool input_typed_matrix(Matrix& m, const ProgramEntry& entry, bool square) {
    if (matrix_input(m, input_options(entry, square))) return true;
    m = Matrix();
    return false;
}
