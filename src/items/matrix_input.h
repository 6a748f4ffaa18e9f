// items/matrix_input.h — a matrix typed in at the prompts: its dimensions asked or discovered
// from the first row, its elements one by one, within the current layout's limits. At any
// element the word "back" returns to the previous one and "set" takes the current matrix
// item's matrix instead ("get" at a prompt copies the last printed matrix into it).
#pragma once
#include <cstdint>

#include "matrix/matrix.h"
#include "shell/program_entry.h"

// What one element prompt gave.
enum class ElementResult : std::uint8_t {
    Refused = 0,       // a limit was hit, or no number was read
    Entered = 1,       // the element holds the value typed
    UseCurrent = 255,  // "set": use the current matrix instead
    Back = 254,        // "back": the previous element
    Abort = 253,       // nothing typed at the first element
};

struct MatrixInputOptions {
    bool square = false;
    // Refuse a 0 while "Domains Checks" and "Inverse Operations" are on: the program divides
    // by its elements somewhere (the row's zero_guard).
    bool zero_guard = false;
    // Column: the automatic mode reads one column; Row: both modes read only the first row.
    VectorShape shape = VectorShape::Any;
};

// The options of a program's table row: its zero guard and its vector shape.
inline MatrixInputOptions input_options(const ProgramEntry& entry, bool square = false) {
    return {square, entry.zero_guard, entry.shape};
}

// floor(sqrt(matrix_max_rows × matrix_max_columns)): the largest square matrix the prompts take.
std::uint16_t square_limit();

// Asks for element `position` (zero-based; shown one-based) and stores it only when a usable
// value came. Grows `data` when it has no such element.
ElementResult element_prompt(MatrixData& data, MatrixDims position, bool square, bool zero_guard);
// True when element_prompt refuses `position` without reading: asking it again cannot help.
bool element_at_limit(MatrixDims position, bool square);

// The whole input: dimensions asked ("Matrixes Automatic Inserting" off) or discovered from
// the first row (on), the elements, then the matrix echoed (it becomes the last printed one).
// On success `out` holds the matrix; false when the user left or memory ran out, and `out`
// holds nothing usable then.
bool matrix_input(Matrix& out, const MatrixInputOptions& options = {});

// Reads every element of an already allocated dims-sized matrix (data tables, a second
// matrix of known size). "set" takes the current matrix when it has exactly these dims.
// False when the user left (nothing typed in the first row, or "back" at the first element).
bool matrix_fill(MatrixData& data, MatrixDims dims, bool zero_guard = false);

enum class DimensionMode : std::uint8_t { Rows = 0, Columns = 1, Square = 2 };

// Asks for rows and columns (each a whole number from 1 to its layout limit). False, with
// `dims` as it was, when the user left the prompt.
bool dimensions_prompt(MatrixDims& dims);
// Asks for one dimension: rows, columns or a square matrix's order (limit square_limit()).
bool dimension_prompt(std::uint16_t& value, DimensionMode mode);
