// input/matrix_typing.h — a matrix typed in at the prompts: its dimensions asked or discovered
// from the first row, its elements one by one, within the current layout's limits. At any
// element the word "back" returns to the previous one and "set" takes the current matrix
// instead ("get" at a prompt copies the last printed matrix into it). The current matrix
// belongs to the items above this folder: the caller passes where to find it.
#pragma once
#include <cstdint>
#include <functional>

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

// Where "set" finds the current matrix: whether any Matrix item is loaded, and the current
// one's matrix (null when it has none).
struct CurrentMatrix {
    bool items_loaded = false;
    const Matrix* matrix = nullptr;
};
using CurrentMatrixSource = CurrentMatrix (*)();

// floor(sqrt(matrix_max_rows × matrix_max_columns)): the largest square matrix the prompts take.
std::uint16_t square_limit();

// Asks for element `position` (zero-based; shown one-based) and stores it only when a usable
// value came. Grows `data` when it has no such element.
ElementResult element_prompt(MatrixData& data, MatrixDims position, bool square, bool zero_guard);
// True when element_prompt refuses `position` without reading: asking it again cannot help.
bool element_at_limit(MatrixDims position, bool square);

// A cursor over the elements of a matrix of `columns` columns, row by row.
struct ElementCursor {
    std::uint16_t r = 0, c = 0;
    bool at_origin() const { return r == 0 && c == 0; }
    void advance(std::uint16_t columns);  // columns 0: along an open row
    void retreat(std::uint16_t columns);
};

// The one element-entry loop. An entered element moves on, "back" (or nothing at the first
// element) moves back, leaving at the first element; every other answer (a refused element,
// "set") is the caller's `other` step. It ends when `rows` rows are entered (rows 0: only
// when a step says Finish), or when a step says Leave or Taken (the current matrix was taken).
// Columns 0 is a first row whose length is not known yet: it grows until a step says Finish,
// and the cursor's column is then its length.
enum class ElementStep : std::uint8_t { Next, AskAgain, Finish, Leave, Taken };
struct ElementArea {
    std::uint16_t rows = 0;
    std::uint16_t columns = 0;
    bool square = false;
    bool zero_guard = false;
};
using OtherElement = std::function<ElementStep(const ElementCursor& at, ElementResult result)>;
ElementStep enter_elements(MatrixData& data, ElementCursor& at, const ElementArea& area,
                           const OtherElement& other);

// The whole input: dimensions asked ("Matrixes Automatic Inserting" off) or discovered from
// the first row (on), the elements, then the matrix echoed (it becomes the last printed one).
// On success `out` holds the matrix; false when the user left or memory ran out, and `out`
// holds nothing usable then.
bool type_matrix(Matrix& out, const MatrixInputOptions& options, CurrentMatrixSource current);

// Reads every element of an already allocated dims-sized matrix (data tables, a second
// matrix of known size). "set" takes the current matrix when it has exactly these dims.
// False when the user left (nothing typed in the first row, or "back" at the first element).
bool type_matrix_elements(MatrixData& data, MatrixDims dims, bool zero_guard,
                          CurrentMatrixSource current);

enum class DimensionMode : std::uint8_t { Rows = 0, Columns = 1, Square = 2 };

// Asks for rows and columns (each a whole number from 1 to its layout limit). False, with
// `dims` as it was, when the user left the prompt.
bool dimensions_prompt(MatrixDims& dims);
// Asks for one dimension: rows, columns or a square matrix's order (limit square_limit()).
bool dimension_prompt(std::uint16_t& value, DimensionMode mode);
