// matrix/matrix.cpp — allocation, release and copy of matrix storage; memory exhaustion runs
// the out-of-memory protocol and releases the storage concerned.
#include "matrix/matrix.h"

#include <algorithm>
#include <new>

#include "shell/output.h"

namespace {

// Manages matrix storage held as a vector of separately sized rows. Functions that allocate catch
// std::bad_alloc and come here, where the storage is emptied before the report, so a false result
// leaves no half-built matrix. The read-only helpers check sizes row by row, because rows may
// differ in length.
bool out_of_memory(MatrixData& data) {
    MatrixData().swap(data);
    report_out_of_memory(nullptr);
    return false;
}

}  // namespace

bool matrix_alloc(MatrixData& data, MatrixDims dims) {
    try {
        MatrixData fresh(dims.rows, MatrixRow(dims.columns, 0.0));
        data.swap(fresh);
        return true;
    } catch (const std::bad_alloc&) {
        return out_of_memory(data);
    }
}

// Swapping with a temporary gives the memory back, whereas clear() would keep the outer vector's
// capacity.
void matrix_free(MatrixData& data) { MatrixData().swap(data); }

bool matrix_copy(MatrixData& destination, const MatrixData& source, MatrixDims dims) {
    try {
        if (&destination != &source) {
            destination.resize(dims.rows);
            for (std::size_t i = 0; i < dims.rows; ++i) {
                MatrixRow& to = destination[i];
                to.resize(dims.columns);
                std::size_t n = 0;
                if (i < source.size()) {
                    // The source row may be shorter than requested: with 3 columns and a row of 2,
                    // n is 2 and the third place becomes 0.
                    n = std::min<std::size_t>(dims.columns, source[i].size());
                    std::copy_n(source[i].begin(), n, to.begin());
                }
                // Needed because a reused destination row can still hold old values beyond the
                // copied part.
                std::fill(to.begin() + static_cast<std::ptrdiff_t>(n), to.end(), 0.0);
            }
        } else {
            destination.resize(dims.rows);
            for (auto& row : destination) row.resize(dims.columns);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return out_of_memory(destination);
    }
}

bool matrix_widen_rows(MatrixData& data, std::size_t rows, std::size_t columns) {
    try {
        // Only ever grows: extra rows and longer rows stay as they are.
        if (data.size() < rows) data.resize(rows);
        for (std::size_t i = 0; i < rows; ++i)
            if (data[i].size() < columns) data[i].resize(columns, 0.0);
        return true;
    } catch (const std::bad_alloc&) {
        return out_of_memory(data);
    }
}

bool matrix_fits(const MatrixData& data, std::size_t rows, std::size_t columns) {
    if (data.size() < rows) return false;
    for (std::size_t i = 0; i < rows; ++i)
        if (data[i].size() < columns) return false;
    return true;
}

double matrix_element_or_zero(const MatrixData& data, std::size_t i, std::size_t j) {
    // The row index is tested first, so data[i] is not touched when the row is missing.
    return i < data.size() && j < data[i].size() ? data[i][j] : 0.0;
}
