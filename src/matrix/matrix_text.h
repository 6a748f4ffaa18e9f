// matrix/matrix_text.h — the one-line text form of a matrix ("1,2;3,4": rows by ';',
// elements by ','), the printer for the console and for matrix files, and the last matrix
// printed on the console.
#pragma once
#include <cstdio>
#include <string_view>

#include "matrix/matrix.h"

// Parses the text form into `out` (replacing what it held). Runs of separators count as one;
// leading and trailing separators are ignored. The first row's element count sets the
// columns: a shorter later row is padded with 0, a longer one loses its extra elements.
// Each element is read by `read_element` (plain decimals when null); one it refuses is left
// out. The expression reader of the prompts layer makes elements expressions while "Matrixes
// Items Inserting Parser" is on. An empty text gives 0 × 0 without storage. False only on
// memory exhaustion (after the out-of-memory report).
using ElementReader = bool (*)(std::string_view text, double& value);
bool matrix_parse(std::string_view text, Matrix& out, ElementReader read_element = nullptr);

// Each element with the layout precision and "; ", a line break after each row. On the
// console (stream == stdout) a line break comes first, "\n\n\n" after the last row, and the
// matrix is copied into the last printed matrix; a file gets exactly one line per row.
void matrix_print(std::FILE* stream, const MatrixData& data, MatrixDims dims);

// The last matrix printed on the console: no storage and 1 × 1 until the first print.
Matrix& last_printed_matrix();
void reset_last_printed_matrix();  // restore_defaults and tests

// The interrupt handler's and the "get" word's copy: `current` takes the last printed
// matrix's elements and dimensions. False (nothing changed) when either holds no storage,
// or on memory exhaustion.
bool copy_last_printed_into(Matrix& current);
