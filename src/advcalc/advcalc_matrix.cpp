// advcalc/advcalc_matrix.cpp — operand matrices from words and from the interactive input.
#include "advcalc/advcalc_matrix.h"

#include "expr/number_read.h"
#include "matrix/matrix_text.h"
#include "shell/output.h"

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

bool fill_typed_matrix(Matrix& m, MatrixDims) {
    print_plain("This program is not available yet.\n");
    m = Matrix();
    return false;
}

bool input_typed_matrix(Matrix& m, bool) {
    print_plain("This program is not available yet.\n");
    m = Matrix();
    return false;
}
