// matrix/matrix_basic.cpp — trace, transpose, norms, product, equality, the vector form and
// the value ordering shared with the number library.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "matrix/matrix_algorithms.h"
#include "settings/layout.h"

double trace(const MatrixData& a, std::uint16_t n) {
    if (!matrix_fits(a, n, n)) return NAN;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += a[i][i];
    return sum;
}

void transpose(const MatrixData& source, MatrixData& destination, MatrixDims source_dims) {
    const std::size_t r = source_dims.rows, c = source_dims.columns;
    if (!matrix_fits(source, r, c)) return;
    if (!matrix_fits(destination, c, r) && !matrix_widen_rows(destination, c, r)) return;
    for (std::size_t i = 0; i < c; ++i) {
        double* to = destination[i].data();
        for (std::size_t j = 0; j < r; ++j) to[j] = source[j][i];
    }
}

double norm_p(const MatrixData& a, std::uint16_t n) {
    if (!matrix_fits(a, n, n)) return NAN;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) sum += a[i][j] * a[i][j];
    return std::sqrt(sum);
}

double norm_1_inf(const MatrixData& a, std::uint16_t n, bool infinity) {
    if (!matrix_fits(a, n, n)) return NAN;
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < n; ++j) s += std::fabs(infinity ? a[i][j] : a[j][i]);
        if (s > largest) largest = s;
    }
    return largest;
}

// Row r of C is built by walking row r of A once and the rows of B in order, so every
// C[r][c] still receives its terms in t order, starting from 0.
void matrix_product(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims) {
    if (!matrix_fits(a, dims.i, dims.j) || !matrix_fits(b, dims.j, dims.k)) return;
    if (&c == &a || &c == &b) {
        MatrixData separate;
        matrix_product(a, b, separate, dims);
        matrix_copy(c, separate, {dims.i, dims.k});
        return;
    }
    if (!matrix_fits(c, dims.i, dims.k) && !matrix_widen_rows(c, dims.i, dims.k)) return;
    const bool divide = setting_on(BoolSetting::InverseOperations);
    const std::size_t k = dims.k;
    for (std::size_t r = 0; r < dims.i; ++r) {
        double* __restrict out = c[r].data();
        std::fill(out, out + k, 0.0);
        const double* left = a[r].data();
        for (std::size_t t = 0; t < dims.j; ++t) {
            const double x = left[t];
            const double* __restrict right = b[t].data();
            if (divide)
                for (std::size_t col = 0; col < k; ++col) out[col] += x / right[col];
            else
                for (std::size_t col = 0; col < k; ++col) out[col] += x * right[col];
        }
    }
}

bool matrices_equal(const MatrixData& a, const MatrixData& b, MatrixDims dims) {
    if (!matrix_fits(a, dims.rows, dims.columns) || !matrix_fits(b, dims.rows, dims.columns))
        return false;
    for (std::size_t i = 0; i < dims.rows; ++i)
        for (std::size_t j = 0; j < dims.columns; ++j)
            if (!(a[i][j] == b[i][j])) return false;
    return true;
}

void flatten(MatrixData& m, MatrixDims dims, double* vector, FlattenDirection direction) {
    if (!matrix_fits(m, dims.rows, dims.columns)) return;
    for (std::size_t i = 0; i < dims.rows; ++i) {
        double* row = m[i].data();
        double* place = vector + i * dims.columns;
        if (direction == FlattenDirection::ToVector)
            std::copy(row, row + dims.columns, place);
        else
            std::copy(place, place + dims.columns, row);
    }
}

int compare_values(const void* x, const void* y) {
    const double a = *static_cast<const double*>(x);
    const double b = *static_cast<const double*>(y);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void sort_values(double* values, std::size_t count) {
    std::sort(values, values + count, [](double a, double b) {
        return a < b || (!std::isnan(a) && std::isnan(b));
    });
}
