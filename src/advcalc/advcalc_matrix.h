// advcalc/advcalc_matrix.h — the operand matrices of the Advanced Calculator programs: from a
// command word in the one-line text form, or typed element by element.
#pragma once
#include <string_view>

#include "matrix/matrix.h"
#include "shell/program_entry.h"

// The word's matrix (elements read as the matrix items read them). False when it does not
// have `dims` (then `m` is released).
bool matrix_from_word(std::string_view word, Matrix& m, MatrixDims dims);
// Any shape; false only on memory exhaustion.
bool matrix_from_word(std::string_view word, Matrix& m);

// Allocates `dims` and lets the user type every element, with the zero guard of the
// program's row; false when the user left (the matrix is then released) or memory ran out.
bool fill_typed_matrix(Matrix& m, MatrixDims dims, const ProgramEntry& entry);

// The user types a matrix and its dimensions (square ones only when `square`); false when the
// input was abandoned (the matrix is then released).
bool input_typed_matrix(Matrix& m, const ProgramEntry& entry, bool square);
