// matrix/matrix_basic.cpp — trace, transpose, norms, product, equality, the vector form and
// the value ordering shared with the number library.
#include <immintrin.h>
// The C library's processor record; its header is C (it uses _Bool), which clang's C++ refuses.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#define TARVEX_LIBC_CPU_RECORD 1
#include <sys/platform/x86.h>
#endif

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "matrix/matrix_algorithms.h"
#include "matrix/vector_paths.h"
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

// The multiplication form with AVX2: tiles of 4 rows × 8 columns of C kept in registers while
// t runs over A's columns, each element still taking its terms in t order from +0 (a multiply
// then an add, never fused, the operands in the scalar loop's order, so NaNs and signed zeros
// come out the same). Column panels outside, row blocks inside: a panel of B stays in cache
// while every row block passes over it. Elements outside whole tiles take the scalar sum.
__attribute__((target("avx2"))) void product_tile(const double* const* left, const MatrixData& b,
                                                 double* const* out, std::size_t col, std::size_t depth) {
    __m256d s00 = _mm256_setzero_pd(), s01 = _mm256_setzero_pd(), s10 = _mm256_setzero_pd(),
            s11 = _mm256_setzero_pd(), s20 = _mm256_setzero_pd(), s21 = _mm256_setzero_pd(),
            s30 = _mm256_setzero_pd(), s31 = _mm256_setzero_pd();
    const double *l0 = left[0], *l1 = left[1], *l2 = left[2], *l3 = left[3];
    for (std::size_t t = 0; t < depth; ++t) {
        const double* right = b[t].data() + col;
        const __m256d y0 = _mm256_loadu_pd(right), y1 = _mm256_loadu_pd(right + 4);
        __m256d x = _mm256_broadcast_sd(l0 + t);
        s00 = _mm256_add_pd(s00, _mm256_mul_pd(x, y0));
        s01 = _mm256_add_pd(s01, _mm256_mul_pd(x, y1));
        x = _mm256_broadcast_sd(l1 + t);
        s10 = _mm256_add_pd(s10, _mm256_mul_pd(x, y0));
        s11 = _mm256_add_pd(s11, _mm256_mul_pd(x, y1));
        x = _mm256_broadcast_sd(l2 + t);
        s20 = _mm256_add_pd(s20, _mm256_mul_pd(x, y0));
        s21 = _mm256_add_pd(s21, _mm256_mul_pd(x, y1));
        x = _mm256_broadcast_sd(l3 + t);
        s30 = _mm256_add_pd(s30, _mm256_mul_pd(x, y0));
        s31 = _mm256_add_pd(s31, _mm256_mul_pd(x, y1));
    }
    _mm256_storeu_pd(out[0] + col, s00);
    _mm256_storeu_pd(out[0] + col + 4, s01);
    _mm256_storeu_pd(out[1] + col, s10);
    _mm256_storeu_pd(out[1] + col + 4, s11);
    _mm256_storeu_pd(out[2] + col, s20);
    _mm256_storeu_pd(out[2] + col + 4, s21);
    _mm256_storeu_pd(out[3] + col, s30);
    _mm256_storeu_pd(out[3] + col + 4, s31);
}

// The same with AVX-512 where the processor has it: 4 rows × 16 columns.
__attribute__((target("avx512f"))) void product_tile_wide(const double* const* left, const MatrixData& b,
                                                         double* const* out, std::size_t col,
                                                         std::size_t depth) {
    __m512d s00 = _mm512_setzero_pd(), s01 = _mm512_setzero_pd(), s10 = _mm512_setzero_pd(),
            s11 = _mm512_setzero_pd(), s20 = _mm512_setzero_pd(), s21 = _mm512_setzero_pd(),
            s30 = _mm512_setzero_pd(), s31 = _mm512_setzero_pd();
    const double *l0 = left[0], *l1 = left[1], *l2 = left[2], *l3 = left[3];
    for (std::size_t t = 0; t < depth; ++t) {
        const double* right = b[t].data() + col;
        const __m512d y0 = _mm512_loadu_pd(right), y1 = _mm512_loadu_pd(right + 8);
        __m512d x = _mm512_set1_pd(l0[t]);
        s00 = _mm512_add_pd(s00, _mm512_mul_pd(x, y0));
        s01 = _mm512_add_pd(s01, _mm512_mul_pd(x, y1));
        x = _mm512_set1_pd(l1[t]);
        s10 = _mm512_add_pd(s10, _mm512_mul_pd(x, y0));
        s11 = _mm512_add_pd(s11, _mm512_mul_pd(x, y1));
        x = _mm512_set1_pd(l2[t]);
        s20 = _mm512_add_pd(s20, _mm512_mul_pd(x, y0));
        s21 = _mm512_add_pd(s21, _mm512_mul_pd(x, y1));
        x = _mm512_set1_pd(l3[t]);
        s30 = _mm512_add_pd(s30, _mm512_mul_pd(x, y0));
        s31 = _mm512_add_pd(s31, _mm512_mul_pd(x, y1));
    }
    _mm512_storeu_pd(out[0] + col, s00);
    _mm512_storeu_pd(out[0] + col + 8, s01);
    _mm512_storeu_pd(out[1] + col, s10);
    _mm512_storeu_pd(out[1] + col + 8, s11);
    _mm512_storeu_pd(out[2] + col, s20);
    _mm512_storeu_pd(out[2] + col + 8, s21);
    _mm512_storeu_pd(out[3] + col, s30);
    _mm512_storeu_pd(out[3] + col + 8, s31);
}

// Rows [r0, r1), columns [c0, c1) by the scalar sums, walking B's rows (each element's terms
// still in t order from +0).
void product_block(const MatrixData& a, const MatrixData& b, MatrixData& c, std::size_t depth,
                   std::size_t r0, std::size_t r1, std::size_t c0, std::size_t c1) {
    for (std::size_t r = r0; r < r1; ++r) {
        double* __restrict out = c[r].data();
        std::fill(out + c0, out + c1, 0.0);
        for (std::size_t t = 0; t < depth; ++t) {
            const double x = a[r][t];
            const double* __restrict right = b[t].data();
            for (std::size_t col = c0; col < c1; ++col) out[col] += x * right[col];
        }
    }
}

enum class VectorWidth { None, Avx2, Avx512 };
VectorWidth vector_width = VectorWidth::None;

void product_tiled(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims) {
    constexpr std::size_t panel = 8, block = 4;
    const std::size_t rows = dims.i / block * block, columns = dims.k / panel * panel;
    const bool wide = vector_width == VectorWidth::Avx512;
    for (std::size_t col = 0; col < columns;) {
        const std::size_t width = wide && col + 2 * panel <= columns ? 2 * panel : panel;
        for (std::size_t r = 0; r < rows; r += block) {
            const double* left[block] = {a[r].data(), a[r + 1].data(), a[r + 2].data(), a[r + 3].data()};
            double* out[block] = {c[r].data(), c[r + 1].data(), c[r + 2].data(), c[r + 3].data()};
            if (width == panel)
                product_tile(left, b, out, col, dims.j);
            else
                product_tile_wide(left, b, out, col, dims.j);
        }
        col += width;
    }
    product_block(a, b, c, dims.j, 0, rows, columns, dims.k);
    product_block(a, b, c, dims.j, rows, dims.i, 0, dims.k);
}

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
    if (setting_on(BoolSetting::InverseOperations))
        product_rows<true>(a, b, c, dims);
    else if (vector_paths)
        product_tiled(a, b, c, dims);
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

