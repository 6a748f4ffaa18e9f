// matrix/matrix.h — the Matrix record: rows × columns doubles, one vector per row, and the
// basic storage operations (allocation, release, copy with resize).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

using MatrixRow = std::vector<double>;
using MatrixData = std::vector<MatrixRow>;  // element (i, j) is data[i][j], zero-based

struct MatrixDims {
    std::uint16_t rows = 0;
    std::uint16_t columns = 0;
};

struct Matrix {
    MatrixData data;  // empty: no storage held
    std::uint16_t rows = 0;
    std::uint16_t columns = 0;

    MatrixDims dims() const { return {rows, columns}; }
    bool has_storage() const { return !data.empty(); }
};

// rows × columns zeros. With 0 rows the table is empty. On exhaustion: the out-of-memory
// report and false (the storage is then released).
bool matrix_alloc(MatrixData& data, MatrixDims dims);

// Releases the storage; already empty storage is left alone.
void matrix_free(MatrixData& data);

// Resizes `destination` to dims (keeping what fits) and copies the dims-sized block of
// `source` into it. Copying a matrix onto itself only resizes it. On exhaustion: the
// out-of-memory report and false.
bool matrix_copy(MatrixData& destination, const MatrixData& source, MatrixDims dims);

// Widens each of the first `rows` rows to at least `columns` doubles (new places 0), as
// the inversion needs for its augmented half. On exhaustion: the report and false.
bool matrix_widen_rows(MatrixData& data, std::size_t rows, std::size_t columns);

// True when `data` holds at least rows × columns elements in its first rows.
bool matrix_fits(const MatrixData& data, std::size_t rows, std::size_t columns);

// Element (i, j), or 0 when the storage holds no such element.
double matrix_element_or_zero(const MatrixData& data, std::size_t i, std::size_t j);
