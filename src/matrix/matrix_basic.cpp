// matrix/matrix_basic.cpp — trace, transpose, norms, product, equality, the vector form and
// the value ordering shared with the number library.
// The C library's processor record; its header is C (it uses _Bool), which clang's C++ refuses.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#define TARVEX_LIBC_CPU_RECORD 1
#include <sys/platform/x86.h>
#endif

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "matrix/block_product.h"
#include "matrix/matrix_algorithms.h"
#include "matrix/vector_paths.h"
#include "settings/layout.h"
#include "shell/output.h"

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

// The "Inverse Operations" form, C[r][c] = Σ A[r][t] ÷ B[t][c]: each element receives its
// terms in t order, starting from 0. Rows of C are built four at a time, so each row of B is
// read once for four rows of C.
namespace {

void quotient_rows(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims) {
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
                o0[col] += x0 / y;
                o1[col] += x1 / y;
                o2[col] += x2 / y;
                o3[col] += x3 / y;
            }
        }
    }
    for (; r < dims.i; ++r) {
        double* __restrict out = c[r].data();
        std::fill(out, out + k, 0.0);
        for (std::size_t t = 0; t < dims.j; ++t) {
            const double x = a[r][t];
            const double* __restrict right = b[t].data();
            for (std::size_t col = 0; col < k; ++col) out[col] += x / right[col];
        }
    }
}

// The multiplication form: C from +0, then every term in t order by the blocked product.
void product_blocked(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims) {
    std::vector<const double*> left(dims.i), right(dims.j);
    std::vector<double*> out(dims.i);
    for (std::size_t r = 0; r < dims.i; ++r) {
        left[r] = a[r].data();
        out[r] = c[r].data();
        std::fill(out[r], out[r] + dims.k, 0.0);
    }
    for (std::size_t t = 0; t < dims.j; ++t) right[t] = b[t].data();
    add_block_product({left.data(), 0}, {right.data(), 0}, {out.data(), 0}, {dims.i, dims.j, dims.k});
}

enum class VectorWidth { None, Avx2, Avx512 };
VectorWidth vector_width = VectorWidth::None;

// From the C library's own record of the processor where it keeps one: asking the processor
// again (cpuid) costs a start-up tens of microseconds in a virtual machine.
VectorWidth machine_width() {
#if defined(TARVEX_LIBC_CPU_RECORD)
    if (CPU_FEATURE_ACTIVE(AVX512F)) return VectorWidth::Avx512;
    return CPU_FEATURE_ACTIVE(AVX2) ? VectorWidth::Avx2 : VectorWidth::None;
#else
    __builtin_cpu_init();  // may run before the runtime's own initialisation
    if (__builtin_cpu_supports("avx512f")) return VectorWidth::Avx512;
    return __builtin_cpu_supports("avx2") ? VectorWidth::Avx2 : VectorWidth::None;
#endif
}

bool vector_paths = (vector_width = machine_width()) != VectorWidth::None;

}  // namespace

void use_vector_matrix_paths(bool on, bool widest) {
    vector_width = on ? machine_width() : VectorWidth::None;
    if (!widest && vector_width == VectorWidth::Avx512) vector_width = VectorWidth::Avx2;
    vector_paths = vector_width != VectorWidth::None;
}
bool vector_matrix_paths() { return vector_paths; }
int vector_level() { return static_cast<int>(vector_width); }

void matrix_product(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims) {
    if (!matrix_fits(a, dims.i, dims.j) || !matrix_fits(b, dims.j, dims.k)) return;
    if (&c == &a || &c == &b) {
        MatrixData separate;
        matrix_product(a, b, separate, dims);
        matrix_copy(c, separate, {dims.i, dims.k});
        return;
    }
    if (!matrix_fits(c, dims.i, dims.k) && !matrix_widen_rows(c, dims.i, dims.k)) return;
    if (setting_on(BoolSetting::InverseOperations)) {
        quotient_rows(a, b, c, dims);
        return;
    }
    try {
        product_blocked(a, b, c, dims);
    } catch (const std::bad_alloc&) {
        report_out_of_memory(nullptr);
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

