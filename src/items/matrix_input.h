// items/matrix_input.h — a matrix typed in, with "set" finding the current Matrix item's matrix.
#pragma once
#include "input/matrix_typing.h"

// The current Matrix item for "set".
CurrentMatrix current_matrix_for_typing();

// type_matrix and type_matrix_elements with the current Matrix item.
bool matrix_input(Matrix& out, const MatrixInputOptions& options = {});
bool matrix_fill(MatrixData& data, MatrixDims dims, bool zero_guard = false);
