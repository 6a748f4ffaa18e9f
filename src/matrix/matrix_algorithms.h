// matrix/matrix_algorithms.h — elimination, determinant, inverse, LU, SVD, rank, norms,
// products and the small helpers around them. Elimination, determinant and inverse exchange a
// pivot row below PIVOT_EPSILON with the first row beneath it whose element in the pivot
// column is not; only when there is none does the matrix count as singular. LU never
// exchanges rows.
// Storage too small for the given dimensions gives the neutral result (false, NaN, −1).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "matrix/matrix.h"
#include "numlib/vector_stats.h"

inline constexpr double PIVOT_EPSILON = 5e-16;

struct ProductDims {
    std::uint16_t i = 0;  // rows of A and C
    std::uint16_t j = 0;  // columns of A, rows of B
    std::uint16_t k = 0;  // columns of B and C
};

enum class FlattenDirection { ToVector, FromVector };

// Forward elimination of the n × n block in place, exchanging whole rows at a pivot below
// epsilon; false when no row below can replace it.
bool gauss_eliminate(MatrixData& a, std::uint16_t n);

// Closed forms up to 3 × 3; from 4 × 4 on the product of the diagonal after elimination,
// negated once per row exchange (a stopped elimination leaves its near-zero pivot in the
// product). The matrix is left reduced above its diagonal, its rows exchanged; what stays
// below the diagonal is unspecified. n = 0 gives 1.
double determinant(MatrixData& a, std::uint16_t n);

double trace(const MatrixData& a, std::uint16_t n);

// destination[i][j] = source[j][i]; destination is resized to columns × rows when smaller.
void transpose(const MatrixData& source, MatrixData& destination, MatrixDims source_dims);

// Gauss–Jordan on the augmented n × 2n matrix (rows are widened to 2n when narrower). On
// success columns n … 2n − 1 hold the inverse; whole 2n-column rows are exchanged at a small
// pivot; false when no row below can replace it (or on memory exhaustion, after the report).
bool invert(MatrixData& a, std::uint16_t n);

// sqrt of the sum of squares of the n × n elements.
double norm_p(const MatrixData& a, std::uint16_t n);
// Largest column sum of |a| (infinity false) or largest row sum (infinity true).
double norm_1_inf(const MatrixData& a, std::uint16_t n, bool infinity);

// C = A ∘ B with ∘ multiplication, or A[r][t] ÷ B[t][c] while "Inverse Operations" is on.
// C is resized to i × k when smaller.
void matrix_product(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims dims);

// The AVX2 (and AVX-512) forms of the product, elimination, inverse and SVD loops, taken where
// the processor has them; they give the same bits as the plain forms. Tests and benchmarks turn
// them off (or keep them to AVX2) to compare.
void use_vector_matrix_paths(bool on, bool widest = true);
bool vector_matrix_paths();

bool matrices_equal(const MatrixData& a, const MatrixData& b, MatrixDims dims);

// Element (i, j) ↔ vector[i·columns + j]; `vector` has rows·columns places.
void flatten(MatrixData& m, MatrixDims dims, double* vector, FlattenDirection direction);

// −1, 0 or +1 for two doubles given by address (a qsort comparison).
int compare_values(const void* x, const void* y);

// Golub–Reinsch SVD of the m × n matrix A. w receives min(m, n) singular values (unsorted,
// non-negative); when `v` is given A becomes U and *v receives V (n × n, or m × m when
// m < n). Without `v` only the values are computed and A is left partly reduced. When
// m < n the transpose is decomposed and A is unchanged. w and *v are enlarged when too
// small. False on memory exhaustion (after the report).
bool svd(MatrixData& a, MatrixDims dims, std::vector<double>& w, MatrixData* v);

// The QR rotations the SVD collects before it applies them to U and V (tests make it small, so
// that they are applied in several batches); 0 restores the default.
void set_svd_rotation_batch(std::size_t rotations);

// min(m, n) minus the number of singular values below epsilon; −1 on memory exhaustion.
// A is overwritten as by svd.
int matrix_rank(MatrixData& a, MatrixDims dims);

// Doolittle factorisation A = L·U without row exchanges; L and U are resized to n × n and
// filled. False at the first pivot below epsilon (the last one checked too). A is unchanged.
bool lu_decompose(std::uint16_t n, const MatrixData& a, MatrixData& l, MatrixData& u);
