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

// C[r][c] receives its terms in t order, starting from 0. Rows of C are built four at a
// time, so each row of B is read once for four rows of C.
namespace {

template <bool divide>
inline double term(double x, double y) { return divide ? x / y : x * y; }

template <bool divide>
void product_rows(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims) {
    const std::size_t k = dims.k;
    std::size_t r = 0;
    for (; r + 4 <= dims.i; r += 4) {
        double* __restrict o0 = c[r].data();
        double* __restrict o1 = c[r + 1].data();
        double* __restrict o2 = c[r + 2].data();
        double* __restrict o3 = c[r + 3].data();
        std::fill(o0, o0 + k, 0.0);
        std::fill(o1, o1 + k, 0.0);
        std::fill(o2, o2 + k, 0.0);
        std::fill(o3, o3 + k, 0.0);
        for (std::size_t t = 0; t < dims.j; ++t) {
            const double x0 = a[r][t], x1 = a[r + 1][t], x2 = a[r + 2][t], x3 = a[r + 3][t];
            const double* __restrict right = b[t].data();
            for (std::size_t col = 0; col < k; ++col) {
                const double y = right[col];
                o0[col] += term<divide>(x0, y);
                o1[col] += term<divide>(x1, y);
                o2[col] += term<divide>(x2, y);
                o3[col] += term<divide>(x3, y);
            }
        }
    }
    for (; r < dims.i; ++r) {
        double* __restrict out = c[r].data();
        std::fill(out, out + k, 0.0);
        for (std::size_t t = 0; t < dims.j; ++t) {
            const double x = a[r][t];
            const double* __restrict right = b[t].data();
            for (std::size_t col = 0; col < k; ++col) out[col] += term<divide>(x, right[col]);
        }
    }
}

}  // namespace

void matrix_product(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims) {
    if (!matrix_fits(a, dims.i, dims.j) || !matrix_fits(b, dims.j, dims.k)) return;
    if (&c == &a || &c == &b) {
        MatrixData separate;
        matrix_product(a, b, separate, dims);
        matrix_copy(c, separate, {dims.i, dims.k});
        return;
    }
    if (!matrix_fits(c, dims.i, dims.k) && !matrix_widen_rows(c, dims.i, dims.k)) return;
    if (setting_on(BoolSetting::InverseOperations))
        product_rows<true>(a, b, c, dims);
    else
        product_rows<false>(a, b, c, dims);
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

