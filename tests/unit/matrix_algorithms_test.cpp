// Matrix algorithms: the documented edge cases, bit-for-bit agreement of the optimised loops
// with the plain textbook loops, and an oracle check against independent long-double
// references on random diagonally dominant matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <random>

#include "matrix/matrix_algorithms.h"
#include "platform/termination.h"
#include "settings/layout.h"

namespace {

// Copies columns n to 2n − 1, where invert leaves the inverse beside what remains of the matrix
// itself. The rows must already be 2n wide, so this is for use after invert has returned true.
MatrixData right_half(const MatrixData& m, std::size_t n) {
    MatrixData half(n);
    for (std::size_t i = 0; i < n; ++i) half[i].assign(m[i].begin() + n, m[i].begin() + 2 * n);
    return half;
}

// A failed ASSERT returns from this helper only, not from the calling test, which goes on with its
// next check. The sizes are compared before any element is read, so a matrix of the wrong shape is
// reported instead of being indexed past its end.
void expect_near(const MatrixData& a, const MatrixData& b, double tolerance) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size());
        for (std::size_t j = 0; j < a[i].size(); ++j) EXPECT_NEAR(a[i][j], b[i][j], tolerance);
    }
}

// Stricter than ==: +0 and −0 differ here although they compare equal, and a NaN matches a NaN
// with the same bits although == would refuse it. The bit-for-bit tests need both properties.
bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

}  // namespace

// The "zero second pivot" case shows the sign rule. Step 0 leaves row 1 as 0 0 1 −7, so rows 1 and
// 2 are exchanged; the diagonal then becomes 1, 3, 1, −10 with product −30, and the single
// exchange turns that into 30. The empty matrix gives 1, the value of an empty product.
TEST(MatrixAlgorithms, DeterminantExchangesRowsOnlyAtASmallPivot) {
    struct Case { MatrixData m; double det; };
    const Case cases[] = {
        {{{0, 1}, {1, 0}}, -1},
        {{{2, 0, 1}, {1, 3, 2}, {1, 1, 2}}, 6},
        {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, -1},  // one exchange
        {{{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}}, 1},   // two exchanges
        {{{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}, 1},   // a 3-cycle
        {{{1, 2, 3, 4}, {2, 4, 7, 1}, {0, 3, 1, 2}, {1, 1, 1, 5}}, 30},  // zero second pivot
        {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1},
        {{{2, 1, 3, 4}, {1, 5, 2, 1}, {2, 1, 3, 4}, {0, 2, 1, 7}}, 0},  // two equal rows
        {{{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 9}, {0, 1, 1, 1}}, 0},  // no row can replace it
        {{}, 1},
    };
    // Each case is taken by copy because the table is const, while determinant is handed a matrix
    // it can work in.
    for (auto c : cases) {
        EXPECT_NEAR(determinant(c.m, static_cast<std::uint16_t>(c.m.size())), c.det, 1e-12);
    }
    MatrixData small = {{1, 2}};
    EXPECT_TRUE(std::isnan(determinant(small, 2)));  // storage smaller than the dimensions
}

TEST(MatrixAlgorithms, InverseExchangesRowsAndLuRefusesAZeroLeadingElement) {
    MatrixData a = {{4, 7}, {2, 6}};
    ASSERT_TRUE(invert(a, 2));  // the rows are widened to 2n by invert itself
    expect_near(right_half(a, 2), {{0.6, -0.7}, {-0.2, 0.4}}, 1e-15);

    // The factors here are only 0 and 1, so the arithmetic is exact and the result can be compared
    // with ==. The two matrices checked with a tolerance involve quotients such as 1/3 or 0.6 that
    // have no exact double.
    MatrixData swap = {{0, 1}, {1, 0}};
    ASSERT_TRUE(invert(swap, 2));
    EXPECT_EQ(right_half(swap, 2), (MatrixData{{0, 1}, {1, 0}}));
    MatrixData cycle = {{0, 0, 2}, {3, 0, 0}, {0, 4, 0}};
    ASSERT_TRUE(invert(cycle, 3));
    expect_near(right_half(cycle, 3), {{0, 1.0 / 3, 0}, {0, 0, 0.25}, {0.5, 0, 0}}, 1e-15);
    // Column 0 is zero in every row, so no exchange can supply a first pivot and the inversion
    // must report failure.
    MatrixData singular = {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}};
    EXPECT_FALSE(invert(singular, 3));
    MatrixData tiny = {{1e-16, 1}, {1e-17, 1}};  // both below the threshold: still singular
    EXPECT_FALSE(invert(tiny, 2));

    MatrixData l, u;
    // The same matrix was inverted above by exchanging its rows. The decomposition returns only l
    // and u, with no record of a row order, and is expected to refuse instead.
    EXPECT_FALSE(lu_decompose(2, {{0, 1}, {1, 0}}, l, u));

    // The multiplier 4/2 = 2 goes into l, and the second pivot is 3 − 2·1 = 1. In the singular
    // matrix further down it is 4 − 2·2 = 0: no later row is divided by it, yet the call must
    // still fail.
    ASSERT_TRUE(lu_decompose(2, {{2, 1}, {4, 3}}, l, u));
    EXPECT_EQ(l, (MatrixData{{1, 0}, {2, 1}}));
    EXPECT_EQ(u, (MatrixData{{2, 1}, {0, 1}}));
    EXPECT_FALSE(lu_decompose(2, {{1, 2}, {2, 4}}, l, u));  // the last pivot is checked too

    // With dimension 0 there is no pivot that could fail, so both routines succeed without needing
    // any storage.
    MatrixData empty;
    EXPECT_TRUE(gauss_eliminate(empty, 0));
    EXPECT_TRUE(invert(empty, 0));
}

// SIGTERM or SIGHUP: the long routines return between their blocks, without the answer.
TEST(MatrixAlgorithms, InverseAndLuStopWhileTheProgramEnds) {
    // The destructor clears the raised termination on every way out, including the early return of
    // a failed ASSERT. Left raised, it would make the later tests' calls to invert and svd stop as
    // well.
    struct Reset {
        ~Reset() { platform::reset_termination_for_tests(); }
    } reset;
    // Each diagonal element is 100 against 39 ones in the rest of its row, so the matrix is
    // strictly dominant and cannot be singular. The successful decomposition before the signal
    // confirms it, which leaves the termination as the reason for both failures after it.
    MatrixData a(40, MatrixRow(40, 1.0));
    for (std::size_t i = 0; i < 40; ++i) a[i][i] = 100.0;
    MatrixData l, u, inverse = a;
    ASSERT_TRUE(lu_decompose(40, a, l, u));
    platform::raise_termination_for_tests(SIGHUP);
    EXPECT_FALSE(invert(inverse, 40));
    EXPECT_FALSE(lu_decompose(40, a, l, u));
}

TEST(MatrixAlgorithms, NormsTraceTransposeAndOrdering) {
    // With false the result is the largest column sum of absolute values, max(1 + 3, 2 + 4) = 6;
    // with true it is the largest row sum, max(1 + 2, 3 + 4) = 7. The root of 30 is that of 1 + 4
    // + 9 + 16.
    const MatrixData m = {{1, -2}, {3, 4}};
    EXPECT_EQ(norm_1_inf(m, 2, false), 6);
    EXPECT_EQ(norm_1_inf(m, 2, true), 7);
    EXPECT_DOUBLE_EQ(norm_p(m, 2), std::sqrt(30.0));
    EXPECT_EQ(trace(m, 2), 5);
    EXPECT_EQ(norm_p({}, 0), 0);

    MatrixData t;
    transpose({{1, 2, 3}, {4, 5, 6}}, t, {2, 3});
    EXPECT_EQ(t, (MatrixData{{1, 4}, {2, 5}, {3, 6}}));

    const double a = 0.2, b = 0.5;
    EXPECT_EQ(compare_values(&a, &b), -1);
    EXPECT_EQ(compare_values(&b, &a), 1);
    EXPECT_EQ(compare_values(&a, &a), 0);
    // NaN is unordered against every number, so a plain < would not give a valid ordering for a
    // sort. The NaNs are expected at the end; only the first four values are compared as a vector,
    // since a NaN never equals itself.
    double values[] = {3, NAN, -1, 0.5, NAN, 2};
    sort_values(values, 6);
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{-1, 0.5, 2, 3}));
    EXPECT_TRUE(std::isnan(values[4]) && std::isnan(values[5]));

    // The vector holds the rows one after another: index 4 is row 1, column 1, because 1·3 + 1 =
    // 4. Reversing it and copying it back therefore reverses both the order of the rows and the
    // order within each row.
    MatrixData grid = {{1, 2, 3}, {4, 5, 6}};
    double flat[6];
    flatten(grid, {2, 3}, flat, FlattenDirection::ToVector);
    EXPECT_EQ(flat[4], 5);
    std::reverse(flat, flat + 6);
    flatten(grid, {2, 3}, flat, FlattenDirection::FromVector);
    EXPECT_EQ(grid, (MatrixData{{6, 5, 4}, {3, 2, 1}}));
    EXPECT_TRUE(matrices_equal(grid, {{6, 5, 4}, {3, 2, 1}}, {2, 3}));
    EXPECT_FALSE(matrices_equal(grid, {{6, 5, 4}, {3, 2, 0}}, {2, 3}));
    // With zero rows nothing is compared, so empty storage counts as equal even though the column
    // count is 3.
    EXPECT_TRUE(matrices_equal({}, {}, {0, 3}));
}

TEST(MatrixAlgorithms, ProductAndItsInverseOperation) {
    // The first product is expected to multiply, so a layout set up earlier with InverseOperations
    // turned on must not be in force here.
    set_current_layout(nullptr);
    const MatrixData a = {{1, 2, 3}, {4, 5, 6}}, b = {{1, 2}, {4, 8}, {2, 4}};
    MatrixData c;
    matrix_product(a, b, c, {2, 3, 2});
    // The first element is 1·1 + 2·4 + 3·2 = 15. With the setting on, the same element is 1/1 +
    // 2/4 + 3/2 = 3. All the quotients in this test are multiples of 1/8, so they are exact in
    // binary and == is a fair comparison.
    EXPECT_EQ(c, (MatrixData{{15, 30}, {36, 72}}));
    current_layout().set(BoolSetting::InverseOperations, true);
    matrix_product(a, b, c, {2, 3, 2});
    EXPECT_EQ(c, (MatrixData{{1 + 0.5 + 1.5, 0.5 + 0.25 + 0.75}, {4 + 1.25 + 3, 2 + 0.625 + 1.5}}));
    set_current_layout(nullptr);
    MatrixData self = {{1, 1}, {0, 1}};
    matrix_product(self, self, self, {2, 2, 2});  // the result may replace an operand
    EXPECT_EQ(self, (MatrixData{{1, 2}, {0, 1}}));
    // With an inner dimension of 0 every element is an empty sum. c still holds the quotients of
    // the earlier call, so this also checks that the old contents are replaced by zeros and not
    // left or added to.
    matrix_product(a, b, c, {2, 0, 2});
    EXPECT_EQ(c, (MatrixData{{0, 0}, {0, 0}}));
}

TEST(MatrixAlgorithms, RankAndSvdShapes) {
    MatrixData proportional = {{1, 2, 3}, {2, 4, 6}};
    EXPECT_EQ(matrix_rank(proportional, {2, 3}), 1);
    MatrixData identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(matrix_rank(identity, {3, 3}), 3);

    const MatrixData wide = {{3, 0, 0}, {0, 4, 0}};
    MatrixData a = wide;
    // The vector is longer than needed and filled with a marker, so that a write past the two
    // singular values of a 2×3 matrix would show in w[2].
    std::vector<double> w(3, -7.0);
    MatrixData v;
    ASSERT_TRUE(svd(a, {2, 3}, w, &v));
    std::vector<double> values(w.begin(), w.begin() + 2);
    std::sort(values.begin(), values.end());
    EXPECT_NEAR(values[0], 3, 1e-15);
    EXPECT_NEAR(values[1], 4, 1e-15);
    EXPECT_EQ(w[2], -7.0);       // only min(m, n) values are written
    EXPECT_EQ(a, wide);          // a wide matrix is decomposed through its transpose
    // The factor belongs to the 3×2 transpose that is actually decomposed, so v has 2 rows and not
    // the 3 that the column count of the original would suggest.
    EXPECT_EQ(v.size(), 2u);
}

TEST(MatrixAlgorithms, SvdFactorsReconstructTheMatrix) {
    // A fixed seed makes every run use the same matrices, so a failure can be reproduced. The same
    // holds for the seeded generators in the tests below.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (auto [m, n] : {std::pair{5, 5}, {7, 3}, {1, 1}, {12, 9}, {4, 1}}) {
        MatrixData a(m, MatrixRow(n));
        for (auto& row : a) for (auto& x : row) x = value(random);
        // In the 5×5 case row 2 becomes equal to row 0, so the rank is at most 4 and one singular
        // value is zero up to rounding. In the 1×1 case m / 2 is 0 and the row is assigned to
        // itself, which changes nothing.
        a[m / 2] = a[0];  // one repeated row: a zero singular value when m ≤ n
        MatrixData u = a, v;
        std::vector<double> w;
        ASSERT_TRUE(svd(u, {static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(n)}, w, &v));
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) {
                double sum = 0;
                // v holds the right singular vectors in its columns, not its transpose, hence
                // v[j][k] here. The loop after this one checks that these columns are orthonormal
                // and that no singular value is negative; the reconstruction alone would not show
                // either.
                for (int k = 0; k < n; ++k) sum += u[i][k] * w[k] * v[j][k];
                EXPECT_NEAR(sum, a[i][j], 1e-13);
            }
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(w[i], 0.0);
            for (int j = 0; j < n; ++j) {
                double dot = 0;
                for (int k = 0; k < n; ++k) dot += v[k][i] * v[k][j];
                EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-13);
            }
        }
    }
}

// The plain loops, written straight from the algorithm: the optimised routines must give the
// same bits, also for matrices with zeros, infinities and NaNs.
namespace {

// At a pivot below epsilon the first row below with a usable element takes its place.
bool plain_exchange(MatrixData& a, std::size_t i, std::size_t n, std::size_t& exchanges) {
    // Written as a negated < so that a NaN pivot, for which every comparison is false, is kept
    // instead of exchanged. The search below treats a NaN candidate as usable for the same reason.
    // Turning either test into >= would change which rows move and so break the agreement in bits.
    if (!(std::fabs(a[i][i]) < PIVOT_EPSILON)) return true;
    for (std::size_t j = i + 1; j < n; ++j) {
        if (std::fabs(a[j][i]) < PIVOT_EPSILON) continue;
        std::swap(a[i], a[j]);
        ++exchanges;
        return true;
    }
    return false;
}

// Gauss–Jordan elimination on rows that must already be 2n wide. Pivot rows stay unscaled until
// the last loop. When no pivot can be found the function returns at once and leaves the matrix
// half reduced; that state matters, because the tests compare it with what invert leaves.
bool plain_invert(MatrixData& a, std::size_t n, std::size_t& exchanges) {
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) a[i][n + j] = i == j ? 1.0 : 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!plain_exchange(a, i, n, exchanges)) return false;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            // The multiplier has to be taken before the inner loop, which overwrites a[j][i] when
            // k reaches i. That loop starts at 0 and not at i because the columns already cleared
            // still change: an infinite multiplier makes NaN of a zero there, and a subtraction
            // can alter the sign of a zero.
            const double m = a[j][i] / a[i][i];
            for (std::size_t k = 0; k < 2 * n; ++k) a[j][k] -= m * a[i][k];
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        // The divisor is saved first because a[j][j] itself is divided when k reaches j, while the
        // elements after it still need the old value.
        const double d = a[j][j];
        for (std::size_t k = 0; k < 2 * n; ++k) a[j][k] /= d;
    }
    return true;
}

// Forward elimination only: rows above the pivot are left alone and no row is scaled, so on
// success the pivots stand on the diagonal for the determinant to multiply. On failure the matrix
// stays as it was when the search for a pivot gave up.
bool plain_eliminate(MatrixData& a, std::size_t n, std::size_t& exchanges) {
    for (std::size_t i = 0; i < n; ++i) {
        if (!plain_exchange(a, i, n, exchanges)) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const double m = a[j][i] / a[i][i];
            for (std::size_t k = 0; k < n; ++k) a[j][k] -= m * a[i][k];
        }
    }
    return true;
}

// Works on its own copy, so the caller can pass the same matrix to determinant afterwards. The
// exchange count must be 0 on entry, because its parity decides the sign. If the elimination stops
// early, the product is taken over the diagonal as it stands at that moment.
double plain_determinant(MatrixData a, std::size_t n, std::size_t& exchanges) {
    plain_eliminate(a, n, exchanges);
    double product = 1.0;
    for (std::size_t i = 0; i < n; ++i) product *= a[i][i];
    return exchanges % 2 == 0 ? product : -product;
}

// Two NaNs count as equal whatever their bits, as the payload and sign of a computed NaN can
// depend on the instructions used. Everything else must match exactly, including the sign of a
// zero.
bool same_matrix(const MatrixData& a, const MatrixData& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < a[i].size(); ++k)
            if (!same_bits(a[i][k], b[i][k]) && !(std::isnan(a[i][k]) && std::isnan(b[i][k]))) return false;
    return a.size() == b.size();
}

// Specials: zeros of both signs, huge, tiny, infinite and NaN elements. A repeated row
// makes the elimination stop part-way, at an exactly zero leading element. Sparse matrices
// of small integers meet exactly zero pivots at any step, so rows are exchanged, often more
// than once and within a block of steps, and some of them are singular.
enum class Fill { Plain, Specials, RepeatedRow, Sparse };

// rows × columns, of which the first `filled` columns (all by default) get values.
MatrixData random_matrix(std::mt19937_64& random, std::size_t n, std::size_t columns, Fill fill,
                         std::size_t filled = 0) {
    // The callers that test the inverse ask for 2n columns with n filled: the right half is only
    // storage for the identity, which plain_invert writes itself.
    if (filled == 0) filled = columns;
    const bool specials = fill == Fill::Specials;
    std::uniform_real_distribution<double> value(-4.0, 4.0);
    std::uniform_int_distribution<int> kind(0, 60), small(-3, 3);
    MatrixData a(n, MatrixRow(columns, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < filled; ++j) {
            if (fill == Fill::Sparse) {
                // kind is uniform over 0 to 60, so 33 of 61 draws give a zero directly, and small
                // adds another zero in one of seven of the rest. About 37 of 61 elements, or 61 %,
                // are therefore zero.
                a[i][j] = kind(random) < 33 ? 0.0 : small(random);
                continue;
            }
            // 99 matches none of the special choices below, so the other fills go straight to
            // value and draw nothing from kind. With Specials each of the six special values has a
            // chance of 1 in 61 per element.
            const int k = specials ? kind(random) : 99;
            a[i][j] = k == 0 ? 0.0 : k == 1 ? -0.0 : k == 2 ? 1e300 : k == 3 ? 1e-300
                    : k == 4 ? INFINITY : k == 5 ? NAN : value(random);
        }
    // The target row is the upper of the two middle choices: 1 for n = 2, 3 for n = 5, and never
    // row 0. With n = 1 the index would be 1, past the end, hence the condition.
    if (fill == Fill::RepeatedRow && n > 1) std::copy_n(a[0].begin(), filled, a[n / 2 + n % 2].begin());
    return a;
}


// Dividing by the larger magnitude keeps the squares at or below 1, so 1e300 and 1e300 do not
// overflow on the way. For 3 and 4 it gives 4·√(1 + 0.5625) = 5. The zero test avoids 0/0 when
// both are zero.
double plain_hypot(double a, double b) {
    const double x = std::fabs(a), y = std::fabs(b);
    if (x > y) return x * std::sqrt(1.0 + (y / x) * (y / x));
    return y == 0.0 ? 0.0 : y * std::sqrt(1.0 + (x / y) * (x / y));
}

// Not the same as copysign: −0.0 >= 0.0 is true, so a negative zero in b gives a positive result,
// and a NaN in b gives a negative one. The bits of the factors depend on this.
double sign_of(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// The published Golub–Reinsch loops for m ≥ n, column by column, as they are usually written.
void plain_svd(MatrixData& a, std::size_t m, std::size_t n, std::vector<double>& w, MatrixData& v) {
    // The bidiagonal form is held in two vectors: w is its diagonal, and rv1[i] is the element
    // above w[i] in column i, so rv1[0] is always 0. The routine then works in place: a becomes U,
    // v becomes V, and w ends as the singular values, unsorted.
    std::vector<double> rv1(n);
    w.assign(n, 0.0);
    v.assign(n, MatrixRow(n, 0.0));
    double g = 0, scale = 0, anorm = 0, s, f, h, c, x, y, z;
    std::size_t l = 0, nm = 0;
    for (std::size_t i = 0; i < n; ++i) {
        l = i + 1;
        // scale and g still hold the result of the row step of the previous pass, which is the
        // superdiagonal element for this column. It must be stored before the next line clears
        // them.
        rv1[i] = scale * g;
        g = s = scale = 0;
        for (std::size_t k = i; k < m; ++k) scale += std::fabs(a[k][i]);
        if (scale != 0) {
            for (std::size_t k = i; k < m; ++k) { a[k][i] /= scale; s += a[k][i] * a[k][i]; }
            // g gets the sign opposite to f so that f − g adds magnitudes and loses no digits. For
            // a column 3, 4 the scale is 7, f = 3/7 and s = 25/49, so g = −5/7, f − g = 8/7, and
            // the diagonal element stored below is 7·(−5/7) = −5.
            f = a[i][i]; g = -sign_of(std::sqrt(s), f); h = f * g - s; a[i][i] = f - g;
            for (std::size_t j = l; j < n; ++j) {
                s = 0;
                for (std::size_t k = i; k < m; ++k) s += a[k][i] * a[k][j];
                f = s / h;
                for (std::size_t k = i; k < m; ++k) a[k][j] += f * a[k][i];
            }
            for (std::size_t k = i; k < m; ++k) a[k][i] *= scale;
        }
        w[i] = scale * g;
        g = s = scale = 0;
        if (i + 1 != n) {
            for (std::size_t k = l; k < n; ++k) scale += std::fabs(a[i][k]);
            if (scale != 0) {
                for (std::size_t k = l; k < n; ++k) { a[i][k] /= scale; s += a[i][k] * a[i][k]; }
                f = a[i][l]; g = -sign_of(std::sqrt(s), f); h = f * g - s; a[i][l] = f - g;
                for (std::size_t k = l; k < n; ++k) rv1[k] = a[i][k] / h;
                for (std::size_t j = l; j < m; ++j) {
                    s = 0;
                    for (std::size_t k = l; k < n; ++k) s += a[j][k] * a[i][k];
                    for (std::size_t k = l; k < n; ++k) a[j][k] += s * rv1[k];
                }
                for (std::size_t k = l; k < n; ++k) a[i][k] *= scale;
            }
        }
        // anorm collects the largest |diagonal| + |superdiagonal|. The iteration further down uses
        // it as the yardstick for what is negligible, so it must cover all columns before that
        // starts.
        anorm = std::max(std::fabs(w[i]) + std::fabs(rv1[i]), anorm);
    }
    // V is built from the last column backwards. g and l are carried over from the pass before,
    // where they were set to rv1[i + 1] and i + 1; the first pass has no reflection to apply and
    // skips the block.
    for (std::size_t i = n; i-- > 0;) {
        if (i + 1 < n) {
            if (g != 0) {
                // Two divisions in this order, not one by the product a[i][l] * g: the product
                // could underflow, and the rounding, hence the bits, would differ.
                for (std::size_t j = l; j < n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
                for (std::size_t j = l; j < n; ++j) {
                    s = 0;
                    for (std::size_t k = l; k < n; ++k) s += a[i][k] * v[k][j];
                    for (std::size_t k = l; k < n; ++k) v[k][j] += s * v[k][i];
                }
            }
            for (std::size_t j = l; j < n; ++j) v[i][j] = v[j][i] = 0;
        }
        v[i][i] = 1; g = rv1[i]; l = i;
    }
    // Turns the reflections stored in a into U in place, again from the last column backwards,
    // because column i still holds the reflection vector needed for the columns to its right. The
    // increment at the end of each pass adds the identity's 1 to the diagonal.
    for (std::size_t i = n; i-- > 0;) {
        l = i + 1; g = w[i];
        for (std::size_t j = l; j < n; ++j) a[i][j] = 0;
        if (g != 0) {
            g = 1 / g;
            for (std::size_t j = l; j < n; ++j) {
                s = 0;
                for (std::size_t k = l; k < m; ++k) s += a[k][i] * a[k][j];
                f = (s / a[i][i]) * g;
                for (std::size_t k = i; k < m; ++k) a[k][j] += f * a[k][i];
            }
            for (std::size_t j = i; j < m; ++j) a[j][i] *= g;
        } else {
            for (std::size_t j = i; j < m; ++j) a[j][i] = 0;
        }
        ++a[i][i];
    }
    for (std::size_t k = n; k-- > 0;) {
        for (int its = 1; its <= 30; ++its) {
            bool flag = true;
            for (l = k;; --l) {
                // At l = 0 this wraps round to the largest std::size_t. That does no harm, as the
                // next line tests l == 0 first and leaves the loop before nm is used as an index.
                nm = l - 1;
                // A value is negligible when adding it to anorm does not change anorm in double
                // precision. A negligible rv1[l] splits the matrix there and needs no further
                // work; a negligible w[nm], tested next, leaves flag set, and rv1[l] must first be
                // rotated away.
                if (l == 0 || std::fabs(rv1[l]) + anorm == anorm) { flag = false; break; }
                if (std::fabs(w[nm]) + anorm == anorm) break;
            }
            if (flag) {
                c = 0; s = 1;
                for (std::size_t i = l; i <= k; ++i) {
                    f = s * rv1[i]; rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm) break;
                    g = w[i]; h = plain_hypot(f, g); w[i] = h; h = 1 / h; c = g * h; s = -f * h;
                    for (std::size_t j = 0; j < m; ++j) {
                        y = a[j][nm]; z = a[j][i]; a[j][nm] = y * c + z * s; a[j][i] = z * c - y * s;
                    }
                }
            }
            z = w[k];
            if (l == k) {
                // Singular values are reported as non-negative. Negating the column of v together
                // with the value leaves the product U·W·Vᵀ unchanged.
                if (z < 0) { w[k] = -z; for (std::size_t j = 0; j < n; ++j) v[j][k] = -v[j][k]; }
                break;
            }
            x = w[l]; nm = k - 1; y = w[nm]; g = rv1[nm]; h = rv1[k];
            // The shift is taken from the lower end of the block l … k and makes the last
            // superdiagonal element shrink quickly. The loop that follows is one implicit QR step:
            // it rotates columns of v and of a in turn and pushes the disturbing element down to
            // the end of the block.
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
            g = plain_hypot(f, 1);
            f = ((x - z) * (x + z) + h * ((y / (f + sign_of(g, f))) - h)) / x;
            c = s = 1;
            for (std::size_t j = l; j <= nm; ++j) {
                const std::size_t i = j + 1;
                g = rv1[i]; y = w[i]; h = s * g; g = c * g;
                z = plain_hypot(f, h); rv1[j] = z; c = f / z; s = h / z;
                f = x * c + g * s; g = g * c - x * s; h = y * s; y *= c;
                for (std::size_t jj = 0; jj < n; ++jj) {
                    x = v[jj][j]; z = v[jj][i]; v[jj][j] = x * c + z * s; v[jj][i] = z * c - x * s;
                }
                z = plain_hypot(f, h); w[j] = z;
                // When z is 0 the rotation is arbitrary, so c and s keep their values from above
                // and the division by zero is avoided.
                if (z != 0) { z = 1 / z; c = f * z; s = h * z; }
                f = c * g + s * y; x = c * y - s * g;
                for (std::size_t jj = 0; jj < m; ++jj) {
                    y = a[jj][j]; z = a[jj][i]; a[jj][j] = y * c + z * s; a[jj][i] = z * c - y * s;
                }
            }
            rv1[l] = 0; rv1[k] = f; w[k] = x;
        }
    }
}

// The terms are added in ascending t from +0.0. Floating-point addition is not associative, so
// this order defines the bits that matrix_product must give. With d.j = 0 every element stays
// +0.0.
void plain_product(const MatrixData& a, const MatrixData& b, MatrixData& c, ProductDims d, bool divide) {
    c.assign(d.i, MatrixRow(d.k, 0.0));
    for (std::size_t r = 0; r < d.i; ++r)
        for (std::size_t col = 0; col < d.k; ++col) {
            double sum = 0;
            for (std::size_t t = 0; t < d.j; ++t) sum += divide ? a[r][t] / b[t][col] : a[r][t] * b[t][col];
            c[r][col] = sum;
        }
}

// A = L·U from sparse small integers (U's pivots ±1, so that every step is exact) with rows s
// and s + 1 exchanged for each of the given steps s below n − 1, where L[s + 1][s] is 0: the
// elimination meets an exactly zero pivot at step s and exchanges those rows back.
MatrixData zero_pivots_at(std::mt19937_64& random, std::size_t n, std::initializer_list<std::size_t> steps) {
    // The steps given must be distinct and not adjacent: a repeated step would undo its own
    // exchange, and neighbouring ones would move each other's rows.
    std::uniform_int_distribution<int> kind(0, 9), small(-2, 2);
    MatrixData l(n, MatrixRow(n, 0.0)), u(n, MatrixRow(n, 0.0)), a(n, MatrixRow(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        l[i][i] = 1.0;
        u[i][i] = kind(random) % 2 ? 1.0 : -1.0;
        for (std::size_t j = 0; j < i; ++j) l[i][j] = kind(random) == 0 ? small(random) : 0.0;
        for (std::size_t j = i + 1; j < n; ++j) u[i][j] = kind(random) < 3 ? small(random) : 0.0;
    }
    // Clearing this element has to come before the multiplication. Once rows s and s + 1 are
    // exchanged, the row at position s reduces to 0·U[s][s] = 0 in column s, while the row just
    // below holds U[s][s] = ±1 and is the first usable replacement.
    for (const std::size_t s : steps)
        if (s + 1 < n) l[s + 1][s] = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k <= i; ++k)
            for (std::size_t j = k; j < n; ++j) a[i][j] += l[i][k] * u[k][j];
    for (const std::size_t s : steps)
        if (s + 1 < n) std::swap(a[s], a[s + 1]);
    return a;
}


}  // namespace

// Every vector level the machine has (AVX-512, AVX2, the baseline) runs every round.
TEST(MatrixAlgorithms, OptimisedLoopsGiveTheBitsOfThePlainOnes) {
    std::mt19937_64 random(11);
    std::size_t exchanged_inverses = 0, exchanged_eliminations = 0, odd_determinants = 0;
    const bool machine_has_it = vector_matrix_paths();
    for (int round = 0; round < 3 * 320; ++round) {
        // The first argument turns the vector code on and the second allows the widest level, so
        // the remainders 0, 1 and 2 select the baseline, AVX2 and the widest. Levels, the 19 sizes
        // and the 4 fills have periods without a common factor: all 228 combinations come round at
        // least four times in 960 rounds.
        use_vector_matrix_paths(round % 3 > 0, round % 3 == 2);
        const std::size_t n = 1 + round % 19;
        const Fill fill = static_cast<Fill>(round % 4);
        const auto size = static_cast<std::uint16_t>(n);
        SCOPED_TRACE("round " + std::to_string(round));
        std::size_t exchanges = 0;
        MatrixData a = random_matrix(random, n, 2 * n, fill, n), plain = a;
        const bool inverted = plain_invert(plain, n, exchanges);
        ASSERT_EQ(invert(a, size), inverted);
        ASSERT_TRUE(same_matrix(a, plain));  // after a failure too
        if (inverted && exchanges > 0) ++exchanged_inverses;
        a = random_matrix(random, n, n, fill);
        plain = a;
        exchanges = 0;
        const bool eliminated = plain_eliminate(plain, n, exchanges);
        ASSERT_EQ(gauss_eliminate(a, size), eliminated);
        ASSERT_TRUE(same_matrix(a, plain));
        if (eliminated && exchanges > 1) ++exchanged_eliminations;
        // Bits are compared from n = 4 upwards only; smaller determinants are checked within a
        // tolerance by other tests here.
        if (n >= 4) {
            MatrixData d = random_matrix(random, n, n, fill);
            exchanges = 0;
            const double expected = plain_determinant(d, n, exchanges);
            const double got = determinant(d, size);
            ASSERT_TRUE(same_bits(got, expected) || (std::isnan(got) && std::isnan(expected))) << round;
            // An odd count with a nonzero result is the case in which a forgotten sign change
            // would show, so these rounds are counted to prove that some occur.
            if (exchanges % 2 == 1 && expected != 0) ++odd_determinants;
        }
        // Only Plain and RepeatedRow go on to the SVD and the products here; special and sparse
        // values have their own tests for both below.
        if (fill == Fill::Specials || fill == Fill::Sparse) continue;
        // plain_svd needs at least as many rows as columns, so m is never below n. As round % 4 is
        // 0 or 2 for the two fills left, the matrices are square or two rows taller.
        const std::size_t m = n + round % 4, k = 1 + round % 7;
        MatrixData b = random_matrix(random, m, n, Fill::Plain), u = b, plain_u = b, v, plain_v;
        std::vector<double> w, plain_w;
        ASSERT_TRUE(svd(u, {static_cast<std::uint16_t>(m), size}, w, &v));
        plain_svd(plain_u, m, n, plain_w, plain_v);
        ASSERT_TRUE(std::equal(plain_w.begin(), plain_w.end(), w.begin(), same_bits));
        ASSERT_TRUE(same_matrix(u, plain_u));
        ASSERT_TRUE(same_matrix(v, plain_v));
        MatrixData c, plain_c;
        const MatrixData left = random_matrix(random, m, n, fill), right = random_matrix(random, n, k, fill);
        for (bool divide : {false, true}) {
            set_current_layout(nullptr);
            current_layout().set(BoolSetting::InverseOperations, divide);
            matrix_product(left, right, c, {static_cast<std::uint16_t>(m), size, static_cast<std::uint16_t>(k)});
            plain_product(left, right, plain_c, {static_cast<std::uint16_t>(m), size, static_cast<std::uint16_t>(k)}, divide);
            ASSERT_TRUE(same_matrix(c, plain_c));
        }
        // The last product ran with InverseOperations on; the following rounds and tests expect
        // products that multiply.
        set_current_layout(nullptr);
    }
    // The level is global state, so the setting found at the start is put back for the tests that
    // follow.
    use_vector_matrix_paths(machine_has_it);
    // The sparse rounds did reach the exchanges.
    EXPECT_GE(exchanged_inverses, 10u);
    EXPECT_GE(exchanged_eliminations, 10u);
    EXPECT_GE(odd_determinants, 5u);
}

// The inverse in blocks of 64 steps: sizes with several blocks and remainders, row exchanges
// inside and across blocks (sparse, and planted zero pivots, one taking its row from the next
// block, whose right half then holds a 1 beyond the block), a stop part-way (a repeated row)
// and specials, at every vector level.
TEST(MatrixAlgorithms, BlockedInverseGivesThePlainBits) {
    std::mt19937_64 random(17);
    const bool machine_has_it = vector_matrix_paths();
    std::size_t exchanged = 0, failed = 0;
    for (const int vector : {2, 1, 0}) {
        use_vector_matrix_paths(vector > 0, vector == 2);
        for (int fill = 0; fill < 5; ++fill)
            for (const std::size_t n : {32u, 41u, 70u, 150u}) {
                SCOPED_TRACE(testing::Message() << vector << " " << fill << " " << n);
                MatrixData a = random_matrix(random, n, 2 * n, static_cast<Fill>(fill % 4), n);
                // Fill 4 has no Fill value of its own: the cast above wraps it to Plain, and the
                // left half is then overwritten with the planted matrix. For n = 32 and 41 step 63
                // lies outside and is ignored; for 70 and 150 it takes its row from the second
                // block.
                if (fill == 4) {
                    const MatrixData planted = zero_pivots_at(random, n, {3, 63, n / 2, n - 2});
                    for (std::size_t i = 0; i < n; ++i) std::copy(planted[i].begin(), planted[i].end(), a[i].begin());
                }
                MatrixData plain = a;
                std::size_t exchanges = 0;
                const bool inverted = plain_invert(plain, n, exchanges);
                ASSERT_EQ(invert(a, static_cast<std::uint16_t>(n)), inverted);
                ASSERT_TRUE(same_matrix(a, plain));
                exchanged += exchanges > 0;
                failed += !inverted;
            }
    }
    // Rows 0 … 15 +0 right of column 15, rows 24 … 39 −0 in columns 16 … 31: steps 0 … 15
    // meet pivot rows with +0 there, and −0 less a negative multiple of +0 is +0.
    for (const int vector : {2, 1, 0}) {
        use_vector_matrix_paths(vector > 0, vector == 2);
        SCOPED_TRACE(testing::Message() << "signed zeros " << vector);
        const std::size_t n = 40;
        MatrixData a = random_matrix(random, n, 2 * n, Fill::Plain, n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 16; j < n; ++j) {
                if (i < 16) a[i][j] = 0.0;
                // The sign of the result depends on each multiplier: −0 − (−2·+0) is +0, but −0 −
                // (2·+0) stays −0. An update skipped because the pivot row holds only zeros would
                // leave −0 in both cases and fail the comparison.
                if (i >= 24 && j < 32) a[i][j] = -0.0;
            }
        MatrixData plain = a;
        std::size_t exchanges = 0;
        const bool inverted = plain_invert(plain, n, exchanges);
        ASSERT_EQ(invert(a, static_cast<std::uint16_t>(n)), inverted);
        ASSERT_TRUE(same_matrix(a, plain));
    }
    // An infinite multiplier (row 0 at step 1) before a stop at step 2: row 0's right half
    // becomes NaN wherever the pivot row holds +0, beyond the first block's columns too.
    for (const int vector : {2, 1, 0}) {
        use_vector_matrix_paths(vector > 0, vector == 2);
        SCOPED_TRACE(testing::Message() << "infinite multiplier " << vector);
        const std::size_t n = 70;
        MatrixData a(n, MatrixRow(2 * n, 0.0));
        // Row 2 is zero throughout its left half and so is column 2 below it, so step 2 finds no
        // pivot and stops.
        for (std::size_t i = 0; i < n; ++i) a[i][i] = i == 2 ? 0.0 : 1.0;
        // 1e300 / 1e-10 exceeds the largest double and becomes infinite, and infinity times 0 is
        // NaN. The value 1e-10 must still count as a usable pivot: otherwise the elimination would
        // stop at step 1, before the infinite multiplier arises.
        a[1][1] = 1e-10;
        a[0][1] = 1e300;
        MatrixData plain = a;
        std::size_t exchanges = 0;
        ASSERT_FALSE(plain_invert(plain, n, exchanges));
        ASSERT_FALSE(invert(a, static_cast<std::uint16_t>(n)));
        ASSERT_TRUE(same_matrix(a, plain));
    }
    use_vector_matrix_paths(machine_has_it);
    // These counts guard the test itself: without them it could pass although the random matrices
    // never led to an exchange or to a singular stop.
    EXPECT_GE(exchanged, 3u);
    EXPECT_GE(failed, 3u);
}

// The SVD's factors span several row stripes and column panels (32 each), with their
// remainders, wide matrices go through the transpose, and a small rotation batch makes the
// logged rotations reach U and V in several batches; zeros, infinities and NaNs included.
TEST(MatrixAlgorithms, SvdOnLargerFactorsGivesThePlainBits) {
    std::mt19937_64 random(13);
    const bool machine_has_it = vector_matrix_paths();
    for (const int vector : {2, 1, 0}) {
        use_vector_matrix_paths(vector > 0, vector == 2);
        for (const std::size_t batch : {std::size_t{0}, std::size_t{150}}) {
            // A batch of 0 is also what the test leaves behind at its end; 150 is the small batch.
            // The factors must be the same in both cases, since batching may only change when
            // rotations are applied, not their order on any element.
            set_svd_rotation_batch(batch);
            for (const Fill fill : {Fill::Plain, Fill::Specials, Fill::RepeatedRow, Fill::Sparse})
                for (const auto& [m, n] : {std::pair<std::size_t, std::size_t>{70, 45}, {64, 64}, {33, 1}, {40, 71}}) {
                    SCOPED_TRACE(testing::Message() << vector << " " << batch << " " << static_cast<int>(fill)
                                                    << " " << m << "x" << n);
                    MatrixData b = random_matrix(random, m, n, fill);
                    if (fill == Fill::Sparse) {  // zero first column and row: steps with a zero factor
                        for (auto& row : b) row[0] = 0.0;
                        std::fill(b[0].begin(), b[0].end(), 0.0);
                    }
                    MatrixData u = b, v;
                    std::vector<double> w;
                    ASSERT_TRUE(svd(u, {static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(n)}, w, &v));
                    // The plain loops take m ≥ n; a wide matrix is decomposed as its transpose.
                    MatrixData plain_u = b, plain_v;
                    // Of the four shapes only 40×71 comes here. Its transpose has 71 rows and 40
                    // columns, which plain_svd accepts, and both sides then deliver 40 values and
                    // a 40×40 v.
                    if (m < n) {
                        plain_u.assign(n, MatrixRow(m));
                        for (std::size_t i = 0; i < m; ++i)
                            for (std::size_t j = 0; j < n; ++j) plain_u[j][i] = b[i][j];
                    }
                    std::vector<double> plain_w;
                    plain_svd(plain_u, std::max(m, n), std::min(m, n), plain_w, plain_v);
                    ASSERT_TRUE(std::equal(plain_w.begin(), plain_w.end(), w.begin(), [](double x, double y) {
                        return same_bits(x, y) || (std::isnan(x) && std::isnan(y));
                    }));
                    ASSERT_TRUE(same_matrix(v, plain_v));
                    // For a wide matrix svd does not put the left factor into its argument, so
                    // there is nothing in u to compare with plain_u.
                    if (m >= n) {
                        ASSERT_TRUE(same_matrix(u, plain_u));
                    }
                    // The values alone (what the svd command shows) are the same bits.
                    MatrixData values_only = b;
                    std::vector<double> w_alone;
                    ASSERT_TRUE(svd(values_only, {static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(n)},
                                    w_alone, nullptr));
                    ASSERT_TRUE(std::equal(w.begin(), w.end(), w_alone.begin(), [](double x, double y) {
                        return same_bits(x, y) || (std::isnan(x) && std::isnan(y));
                    }));
                }
        }
    }
    set_svd_rotation_batch(0);
    use_vector_matrix_paths(machine_has_it);
}


// Elimination and determinant in nested blocks of steps (128 and 16, the rows below taking a
// block as one product): sizes across several blocks with remainders, exchanges at exactly
// zero pivots with the row from the next outer block and inside an inner one, specials, a
// stop part-way, at every vector level.
TEST(MatrixAlgorithms, BlockedEliminationGivesThePlainBits) {
    std::mt19937_64 random(23);
    const bool machine_has_it = vector_matrix_paths();
    std::size_t exchanged = 0;
    for (const int vector : {2, 1, 0}) {
        use_vector_matrix_paths(vector > 0, vector == 2);
        for (int fill = 0; fill < 5; ++fill)
            for (const std::size_t n : {150u, 300u}) {
                SCOPED_TRACE(testing::Message() << vector << " " << fill << " " << n);
                // The matrix is kept const and copied for each routine, as elimination overwrites
                // its argument. That is also why ours is filled again before the determinant is
                // taken.
                const MatrixData a = fill == 4 ? zero_pivots_at(random, n, {5, 127, 141, n - 3})
                                               : random_matrix(random, n, n, static_cast<Fill>(fill));
                const auto size = static_cast<std::uint16_t>(n);
                MatrixData ours = a, plain = a;
                std::size_t exchanges = 0;
                const bool eliminated = plain_eliminate(plain, n, exchanges);
                ASSERT_EQ(gauss_eliminate(ours, size), eliminated);
                ASSERT_TRUE(same_matrix(ours, plain));
                if (fill == 4) exchanged += exchanges;
                ours = a;
                exchanges = 0;
                const double expected = plain_determinant(a, n, exchanges), got = determinant(ours, size);
                ASSERT_TRUE(same_bits(got, expected) || (std::isnan(got) && std::isnan(expected)));
            }
    }
    use_vector_matrix_paths(machine_has_it);
    EXPECT_GE(exchanged, 3u * 2 * 4);  // every planted zero pivot met, at every level and size
}

// The blocked product at every vector level against the plain loops, on shapes with whole
// kernel tiles and remainders, values with zeros of both signs, infinities and NaNs included;
// then one shape beyond every cache block (rows, depth and columns) in several pieces.
TEST(MatrixAlgorithms, VectorAndScalarProductsGiveThePlainBits) {
    std::mt19937_64 random(5);
    const bool machine_has_it = vector_matrix_paths();
    for (const int vector : {2, 1, 0}) {  // the widest the machine has, AVX2, none
        use_vector_matrix_paths(vector > 0, vector == 2);
        for (const Fill fill : {Fill::Plain, Fill::Specials, Fill::Sparse})
            for (const std::size_t m : {4u, 7u, 13u, 33u})
                for (const std::size_t k : {8u, 11u, 24u, 37u, 40u}) {
                    // The inner size varies with the other two and stays between 3 and 31: 4 rows
                    // and 8 columns give 3 + 32 % 29 = 6. Row and column counts include multiples
                    // of 4 and 8 as well as values that leave remainders.
                    const std::size_t n = 3 + (m * k) % 29;
                    SCOPED_TRACE(testing::Message() << vector << " " << m << "x" << n << "x" << k);
                    const MatrixData left = random_matrix(random, m, n, fill);
                    const MatrixData right = random_matrix(random, n, k, fill);
                    const ProductDims dims{static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(n),
                                           static_cast<std::uint16_t>(k)};
                    MatrixData c, plain_c;
                    matrix_product(left, right, c, dims);
                    plain_product(left, right, plain_c, dims, false);
                    ASSERT_TRUE(same_matrix(c, plain_c));
                }
        SCOPED_TRACE(testing::Message() << vector << " beyond the cache blocks");
        const MatrixData left = random_matrix(random, 250, 300, Fill::Sparse);
        const MatrixData right = random_matrix(random, 300, 1600, Fill::Plain);
        MatrixData c, plain_c;
        matrix_product(left, right, c, {250, 300, 1600});
        plain_product(left, right, plain_c, {250, 300, 1600}, false);
        ASSERT_TRUE(same_matrix(c, plain_c));
    }
    use_vector_matrix_paths(machine_has_it);
}

// Independent references in long double: LU with partial pivoting for the determinant and the
// inverse, and the eigenvalues of AᵀA by cyclic Jacobi rotations for the singular values.
namespace {

using LongMatrix = std::vector<std::vector<long double>>;

// The widening is exact, since every double is representable as a long double; the references
// start from precisely the matrix under test.
LongMatrix to_long(const MatrixData& a) {
    LongMatrix m(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) m[i].assign(a[i].begin(), a[i].end());
    return m;
}

// Returns the determinant; `inverse` receives A⁻¹.
long double reference_inverse(LongMatrix a, LongMatrix& inverse) {
    // The matrix must be invertible, as nothing here checks for a zero pivot. Taking the largest
    // element of the column as pivot keeps the multipliers below the diagonal at 1 or less, so
    // rounding grows little and the result can serve as a yardstick for the double routines.
    const std::size_t n = a.size();
    inverse.assign(n, std::vector<long double>(n, 0.0L));
    for (std::size_t i = 0; i < n; ++i) inverse[i][i] = 1.0L;
    long double det = 1.0L;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        // The same rows must change places in both matrices, or the right side would no longer
        // belong to the left. Each exchange reverses the sign of the determinant.
        if (p != c) { std::swap(a[p], a[c]); std::swap(inverse[p], inverse[c]); det = -det; }
        det *= a[c][c];
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const long double f = a[r][c] / a[c][c];
            for (std::size_t k = 0; k < n; ++k) { a[r][k] -= f * a[c][k]; inverse[r][k] -= f * inverse[c][k]; }
        }
    }
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t k = 0; k < n; ++k) inverse[r][k] /= a[r][r];
    return det;
}

// Returns one value per column, in ascending order, so a must not be empty and should have at
// least as many rows as columns; a wide matrix would yield extra zeros. Forming AᵀA squares the
// condition number, which long double and the well-conditioned inputs make up for.
std::vector<long double> reference_singular_values(const MatrixData& a) {
    const std::size_t m = a.size(), n = a[0].size();
    LongMatrix s(n, std::vector<long double>(n, 0.0L));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < m; ++k) s[i][j] += static_cast<long double>(a[k][i]) * a[k][j];
    for (int sweep = 0; sweep < 60; ++sweep) {
        long double off = 0, diagonal = 0;
        for (std::size_t p = 0; p < n; ++p) {
            diagonal += s[p][p] * s[p][p];
            for (std::size_t q = p + 1; q < n; ++q) off += s[p][q] * s[p][q];
        }
        // Both sums are of squares, so 1e-32 means off-diagonal elements about 1e-16 times the
        // size of the diagonal. The limit of 60 sweeps only bounds the loop.
        if (off <= 1e-32L * diagonal) break;
        for (std::size_t p = 0; p < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) {
                // An element that is already zero needs no rotation, and theta would divide by it.
                if (s[p][q] == 0) continue;
                const long double theta = (s[q][q] - s[p][p]) / (2 * s[p][q]);
                // Of the two angles that clear s[p][q] this is the smaller, with |t| at most 1,
                // which is what makes the sweeps converge. For diagonal elements 2, 2 and
                // off-diagonal 1, theta is 0, t is 1, and the diagonal becomes 1 and 3.
                const long double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const long double c = 1 / std::sqrt(t * t + 1), sn = t * c;
                for (std::size_t k = 0; k < n; ++k) {
                    const long double x = s[k][p], y = s[k][q];
                    s[k][p] = c * x - sn * y;
                    s[k][q] = sn * x + c * y;
                }
                for (std::size_t k = 0; k < n; ++k) {
                    const long double x = s[p][k], y = s[q][k];
                    s[p][k] = c * x - sn * y;
                    s[q][k] = sn * x + c * y;
                }
            }
    }
    std::vector<long double> values(n);
    // Rounding can leave an eigenvalue that should be zero slightly negative, and its square root
    // would be NaN.
    for (std::size_t i = 0; i < n; ++i) values[i] = std::sqrt(std::max(s[i][i], 0.0L));
    std::sort(values.begin(), values.end());
    return values;
}

MatrixData dominant_matrix(std::mt19937_64& random, std::size_t m, std::size_t n) {
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    MatrixData a(m, MatrixRow(n));
    for (auto& row : a) for (auto& x : row) x = value(random);
    // The shift follows the sign of the element, so the two never cancel: with n = 3, −0.25
    // becomes −4.25. The diagonal is thus at least n + 1 in size, while the other n − 1 elements
    // of its row add up to n − 1 at most.
    for (std::size_t i = 0; i < std::min(m, n); ++i) a[i][i] += (a[i][i] < 0 ? -1.0 : 1.0) * (1.0 + n);
    return a;
}

}  // namespace

TEST(MatrixAlgorithms, OracleOnRandomDiagonallyDominantMatrices) {
    std::mt19937_64 random(2024);
    for (int round = 0; round < 240; ++round) {
        const std::size_t n = 1 + round % 60;
        const auto size = static_cast<std::uint16_t>(n);
        SCOPED_TRACE("n = " + std::to_string(n));
        const MatrixData a = dominant_matrix(random, n, n);
        LongMatrix inverse;
        const long double det = reference_inverse(to_long(a), inverse);
        // Dominance keeps the condition number small: 1e-9 relative leaves ample room.
        MatrixData work = a;
        EXPECT_LE(std::fabs(determinant(work, size) - det), 1e-9 * std::fabs(det));
        work = a;
        ASSERT_TRUE(invert(work, size));
        // The error is measured against the largest element of the inverse, not against each
        // element: a very small one may carry a larger relative error although the inverse as a
        // whole is accurate.
        long double largest = 0;
        for (const auto& row : inverse) for (long double x : row) largest = std::max(largest, std::fabs(x));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                ASSERT_LE(std::fabs(work[i][n + j] - inverse[i][j]), 1e-9 * largest);

        // Singular values on every other round, also of rectangular matrices.
        if (round % 2 == 1) continue;
        // The even rounds cycle through three shapes: square, taller by 1 to 5 rows, and wide with
        // half as many rows as columns, though at least one.
        const std::size_t rows = round % 6 == 0 ? n : round % 6 == 2 ? n + 1 + round % 5 : std::max<std::size_t>(1, n / 2);
        const MatrixData r = dominant_matrix(random, rows, n);
        // A matrix and its transpose have the same nonzero singular values. Passing the taller of
        // the two makes the reference return exactly min(rows, n) values, the number taken from w
        // below.
        const std::vector<long double> expected = reference_singular_values(rows >= n ? r : [&] {
            MatrixData t; transpose(r, t, {static_cast<std::uint16_t>(rows), size}); return t; }());
        work = r;
        std::vector<double> w;
        ASSERT_TRUE(svd(work, {static_cast<std::uint16_t>(rows), size}, w, nullptr));
        std::vector<double> got(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(std::min(rows, n)));
        // The reference is sorted in ascending order and svd is not relied on for any order, so
        // its values are sorted before the pairwise comparison. The last expected value is then
        // the largest one, which sets the scale of the tolerance.
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_LE(std::fabs(got[i] - expected[i]), 1e-9 * expected.back()) << i;
    }
}
