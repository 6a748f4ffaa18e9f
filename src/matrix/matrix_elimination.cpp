// matrix/matrix_elimination.cpp — Gaussian elimination, determinant, Gauss–Jordan inverse and
// Doolittle LU, all without row exchanges. The loops walk rows through plain pointers; each
// element sees the same operations in the same order as the textbook loops.
#include <cmath>
#include <new>
#include <vector>

#include "matrix/matrix_algorithms.h"
#include "shell/output.h"

namespace {

std::vector<double*> row_pointers(MatrixData& a, std::size_t n) {
    std::vector<double*> rows(n);
    for (std::size_t i = 0; i < n; ++i) rows[i] = a[i].data();
    return rows;
}

// to[k] −= m × from[k] for k in [first, last).
inline void subtract_multiple(double* __restrict to, const double* __restrict from, double m,
                              std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last; ++k) to[k] -= m * from[k];
}

// Forward elimination. With `from_pivot` the columns left of each pivot, which no later step
// reads, are not updated (the determinant only needs the diagonal).
bool eliminate(double* const* rows, std::size_t n, bool from_pivot) {
    for (std::size_t i = 0; i < n; ++i) {
        const double* pivot_row = rows[i];
        const double pivot = pivot_row[i];
        if (std::fabs(pivot) < PIVOT_EPSILON) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const double m = rows[j][i] / pivot;
            subtract_multiple(rows[j], pivot_row, m, from_pivot ? i : 0, n);
        }
    }
    return true;
}

}  // namespace

bool gauss_eliminate(MatrixData& a, std::uint16_t n) {
    if (n == 0) return true;
    if (!matrix_fits(a, n, n)) return false;
    return eliminate(row_pointers(a, n).data(), n, false);
}

double determinant(MatrixData& a, std::uint16_t n) {
    if (n == 0) return 1.0;
    if (!matrix_fits(a, n, n)) return NAN;
    const MatrixData& m = a;
    switch (n) {
    case 1: return m[0][0];
    case 2: return m[0][0] * m[1][1] - m[0][1] * m[1][0];
    case 3:
        return m[0][0] * m[1][1] * m[2][2] + m[2][0] * m[0][1] * m[1][2] +
               m[2][1] * m[0][2] * m[1][0] -
               (m[2][0] * m[1][1] * m[0][2] + m[2][1] * m[0][0] * m[1][2] +
                m[0][1] * m[1][0] * m[2][2]);
    default: break;
    }
    std::vector<double*> rows = row_pointers(a, n);
    eliminate(rows.data(), n, true);
    double product = 1.0;
    for (std::size_t i = 0; i < n; ++i) product *= rows[i][i];
    return product;
}

// Columns n … 2n − 1 start as the identity. At step i the pivot row is exactly +0 beyond
// column n + i (it only ever received multiples of earlier pivot rows), and subtracting a
// finite multiple of +0 changes nothing, so those columns are skipped while every
// multiplier has been finite; after an infinite or NaN multiplier whole rows are updated.
bool invert(MatrixData& a, std::uint16_t n) {
    if (n == 0) return true;
    const std::size_t width = 2 * static_cast<std::size_t>(n);
    if (!matrix_fits(a, n, n)) return false;
    if (!matrix_fits(a, n, width) && !matrix_widen_rows(a, n, width)) return false;
    std::vector<double*> rows;
    try {
        rows = row_pointers(a, n);
    } catch (const std::bad_alloc&) {
        report_out_of_memory(nullptr);
        return false;
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) rows[i][n + j] = i == j ? 1.0 : 0.0;
    bool tails_zero = true;
    for (std::size_t i = 0; i < n; ++i) {
        const double* pivot_row = rows[i];
        const double pivot = pivot_row[i];
        if (std::fabs(pivot) < PIVOT_EPSILON) return false;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const double m = rows[j][i] / pivot;
            if (!std::isfinite(m)) tails_zero = false;
            subtract_multiple(rows[j], pivot_row, m, 0, tails_zero ? n + i + 1 : width);
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        double* row = rows[j];
        const double diagonal = row[j];
        for (std::size_t k = 0; k < width; ++k) row[k] /= diagonal;
    }
    return true;
}

bool lu_decompose(std::uint16_t n, const MatrixData& a, MatrixData& l, MatrixData& u) {
    const MatrixDims dims{n, n};
    if (!matrix_fits(a, n, n)) return false;
    if (!matrix_copy(u, a, dims)) return false;
    if (!matrix_alloc(l, dims)) return false;
    if (n == 0) return true;
    std::vector<double*> urows = row_pointers(u, n);
    for (std::size_t i = 0; i < n; ++i) {
        const double* pivot_row = urows[i];
        const double pivot = pivot_row[i];
        if (std::fabs(pivot) < PIVOT_EPSILON) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const double m = urows[j][i] / pivot;
            l[j][i] = m;
            subtract_multiple(urows[j], pivot_row, m, i, n);
        }
    }
    for (std::size_t i = 0; i < n; ++i) l[i][i] = 1.0;
    return true;
}
