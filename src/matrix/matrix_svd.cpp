// matrix/matrix_svd.cpp — the Golub–Reinsch singular value decomposition (Householder
// bidiagonalisation, accumulation of the transformations, implicitly shifted QR) and the rank
// built on it.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "matrix/matrix_algorithms.h"
#include "matrix/vector_paths.h"
#include "shell/output.h"

namespace {

constexpr int max_qr_iterations = 30;

double hypotenuse(double a, double b) {
    const double abs_a = std::fabs(a), abs_b = std::fabs(b);
    if (abs_a > abs_b) return abs_a * std::sqrt(1.0 + (abs_b / abs_a) * (abs_b / abs_a));
    return abs_b == 0.0 ? 0.0 : abs_b * std::sqrt(1.0 + (abs_a / abs_b) * (abs_a / abs_b));
}

double with_sign_of(double magnitude, double sign) {
    return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// to[k] += f × from[k] for k in [first, last).
TARVEX_VECTOR_LOOP(add_multiple,
                   (double* __restrict to, const double* __restrict from, double f, std::size_t first,
                    std::size_t last),
                   (to, from, f, first, last),
                   for (std::size_t k = first; k < last; ++k) to[k] += f * from[k];)

// to[k] += from[k] × f: the same with the factors the other way round, as the steps write it.
TARVEX_VECTOR_LOOP(add_scaled,
                   (double* __restrict to, const double* __restrict from, double f, std::size_t first,
                    std::size_t last),
                   (to, from, f, first, last),
                   for (std::size_t k = first; k < last; ++k) to[k] += from[k] * f;)

// Rows x and y of a transposed factor: (x, y) ← (x·c + y·s, y·c − x·s).
TARVEX_VECTOR_LOOP(rotate,
                   (double* __restrict x, double* __restrict y, std::size_t length, double c, double s),
                   (x, y, length, c, s),
                   for (std::size_t j = 0; j < length; ++j) {
                       const double p = x[j], q = y[j];
                       x[j] = p * c + q * s;
                       y[j] = q * c - p * s;
                   })

// Working state of one decomposition of an m × n matrix, m ≥ n.
//
// The arithmetic is the published algorithm's, operation for operation. Only the memory walk
// differs: the column sums of the Householder steps are gathered row by row into one vector of
// partial sums, row dot products run four rows at a time (each sum still adds its terms in the
// same order), and the QR rotations run on transposed copies of U and V, where the two columns
// a rotation mixes are two rows.
struct Decomposition {
    std::size_t m, n;
    std::vector<double*> a;  // rows of A (becomes U)
    double* w;
    std::vector<double*> v;  // rows of V; empty when only the values are wanted
    double* rv1;             // the superdiagonal, n places
    double* sums;            // partial sums of the column steps, n places
    double anorm = 0.0;

    bool with_vectors() const { return !v.empty(); }

    void bidiagonalise();
    void accumulate_right();
    void accumulate_left();
    void diagonalise();
};

void Decomposition::bidiagonalise() {
    double g = 0.0, scale = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t l = i + 1;
        rv1[i] = scale * g;
        g = scale = 0.0;
        double s = 0.0;
        // Left transformation: column i, rows i … m − 1 (m ≥ n, so always present).
        for (std::size_t k = i; k < m; ++k) scale += std::fabs(a[k][i]);
        if (scale != 0.0) {
            for (std::size_t k = i; k < m; ++k) {
                a[k][i] /= scale;
                s += a[k][i] * a[k][i];
            }
            double f = a[i][i];
            g = -with_sign_of(std::sqrt(s), f);
            const double h = f * g - s;
            a[i][i] = f - g;
            // s_j = Σ_k a[k][i]·a[k][j] for every j ≥ l, gathered row by row.
            std::fill(sums + l, sums + n, 0.0);
            for (std::size_t k = i; k < m; ++k) add_multiple(sums, a[k], a[k][i], l, n);
            for (std::size_t j = l; j < n; ++j) sums[j] = sums[j] / h;
            for (std::size_t k = i; k < m; ++k) add_scaled(a[k], sums, a[k][i], l, n);
            for (std::size_t k = i; k < m; ++k) a[k][i] *= scale;
        }
        w[i] = scale * g;
        g = s = scale = 0.0;
        // Right transformation: row i, columns l … n − 1.
        if (i + 1 != n) {
            double* row_i = a[i];
            for (std::size_t k = l; k < n; ++k) scale += std::fabs(row_i[k]);
            if (scale != 0.0) {
                for (std::size_t k = l; k < n; ++k) {
                    row_i[k] /= scale;
                    s += row_i[k] * row_i[k];
                }
                double f = row_i[l];
                g = -with_sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                row_i[l] = f - g;
                for (std::size_t k = l; k < n; ++k) rv1[k] = row_i[k] / h;
                std::size_t j = l;
                // Four rows at a time: four independent sums, each still in k order.
                for (; j + 4 <= m; j += 4) {
                    double *r0 = a[j], *r1 = a[j + 1], *r2 = a[j + 2], *r3 = a[j + 3];
                    double d0 = 0.0, d1 = 0.0, d2 = 0.0, d3 = 0.0;
                    for (std::size_t k = l; k < n; ++k) {
                        const double x = row_i[k];
                        d0 += r0[k] * x;
                        d1 += r1[k] * x;
                        d2 += r2[k] * x;
                        d3 += r3[k] * x;
                    }
                    add_multiple(r0, rv1, d0, l, n);
                    add_multiple(r1, rv1, d1, l, n);
                    add_multiple(r2, rv1, d2, l, n);
                    add_multiple(r3, rv1, d3, l, n);
                }
                for (; j < m; ++j) {
                    double* row_j = a[j];
                    double dot = 0.0;
                    for (std::size_t k = l; k < n; ++k) dot += row_j[k] * row_i[k];
                    add_multiple(row_j, rv1, dot, l, n);
                }
                for (std::size_t k = l; k < n; ++k) row_i[k] *= scale;
            }
        }
        const double size = std::fabs(w[i]) + std::fabs(rv1[i]);
        anorm = anorm > size ? anorm : size;
    }
}

void Decomposition::accumulate_right() {
    double g = 0.0;
    std::size_t l = n;
    for (std::size_t i = n; i-- > 0;) {
        if (i + 1 < n) {
            if (g != 0.0) {
                const double* row_i = a[i];
                // Double division avoids a possible underflow.
                for (std::size_t j = l; j < n; ++j) v[j][i] = (row_i[j] / row_i[l]) / g;
                std::fill(sums + l, sums + n, 0.0);
                for (std::size_t k = l; k < n; ++k) add_multiple(sums, v[k], row_i[k], l, n);
                for (std::size_t k = l; k < n; ++k) add_scaled(v[k], sums, v[k][i], l, n);
            }
            for (std::size_t j = l; j < n; ++j) v[i][j] = v[j][i] = 0.0;
        }
        v[i][i] = 1.0;
        g = rv1[i];
        l = i;
    }
}

void Decomposition::accumulate_left() {
    for (std::size_t i = n; i-- > 0;) {
        const std::size_t l = i + 1;
        double g = w[i];
        double* row_i = a[i];
        for (std::size_t j = l; j < n; ++j) row_i[j] = 0.0;
        if (g != 0.0) {
            g = 1.0 / g;
            std::fill(sums + l, sums + n, 0.0);
            for (std::size_t k = l; k < m; ++k) add_multiple(sums, a[k], a[k][i], l, n);
            const double aii = row_i[i];
            for (std::size_t j = l; j < n; ++j) sums[j] = (sums[j] / aii) * g;
            for (std::size_t k = i; k < m; ++k) add_scaled(a[k], sums, a[k][i], l, n);
            for (std::size_t j = i; j < m; ++j) a[j][i] *= g;
        } else {
            for (std::size_t j = i; j < m; ++j) a[j][i] = 0.0;
        }
        row_i[i] += 1.0;
    }
}

void Decomposition::diagonalise() {
    const bool vectors = with_vectors();
    // Transposed copies: column c of U is ut[c], column c of V is vt[c].
    std::vector<double> ut, vt;
    if (vectors) {
        ut.resize(n * m);
        vt.resize(n * n);
        for (std::size_t r = 0; r < m; ++r)
            for (std::size_t c = 0; c < n; ++c) ut[c * m + r] = a[r][c];
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t c = 0; c < n; ++c) vt[c * n + r] = v[r][c];
    }
    auto u_column = [&](std::size_t c) { return ut.data() + c * m; };
    auto v_column = [&](std::size_t c) { return vt.data() + c * n; };

    for (std::size_t k = n; k-- > 0;) {
        for (int its = 1; its <= max_qr_iterations; ++its) {
            bool cancel = true;
            std::size_t l = k;
            for (;; --l) {
                // rv1[0] is always 0, so the scan ends at l = 0 at the latest, even when a
                // NaN makes the comparison fail.
                if (l == 0 || std::fabs(rv1[l]) + anorm == anorm) { cancel = false; break; }
                if (std::fabs(w[l - 1]) + anorm == anorm) break;
            }
            if (cancel) {
                const std::size_t nm = l - 1;
                double c = 0.0, s = 1.0;
                for (std::size_t i = l; i <= k; ++i) {
                    const double f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm) break;
                    const double g = w[i];
                    double h = hypotenuse(f, g);
                    w[i] = h;
                    h = 1.0 / h;
                    c = g * h;
                    s = -f * h;
                    if (vectors) rotate(u_column(nm), u_column(i), m, c, s);
                }
            }
            double z = w[k];
            if (l == k) {
                if (z < 0.0) {
                    w[k] = -z;
                    if (vectors) {
                        double* column = v_column(k);
                        for (std::size_t j = 0; j < n; ++j) column[j] = -column[j];
                    }
                }
                break;
            }
            // Shift from the bottom 2 × 2 minor, then one implicit QR sweep over l … k.
            double x = w[l];
            const std::size_t nm = k - 1;
            double y = w[nm];
            double g = rv1[nm];
            double h = rv1[k];
            double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = hypotenuse(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + with_sign_of(g, f))) - h)) / x;
            double c = 1.0, s = 1.0;
            for (std::size_t j = l; j <= nm; ++j) {
                const std::size_t i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = hypotenuse(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                if (vectors) rotate(v_column(j), v_column(i), n, c, s);
                z = hypotenuse(f, h);
                w[j] = z;
                if (z != 0.0) {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                if (vectors) rotate(u_column(j), u_column(i), m, c, s);
            }
            rv1[l] = 0.0;
            rv1[k] = f;
            w[k] = x;
        }
    }
    if (vectors) {
        for (std::size_t r = 0; r < m; ++r)
            for (std::size_t c = 0; c < n; ++c) a[r][c] = ut[c * m + r];
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t c = 0; c < n; ++c) v[r][c] = vt[c * n + r];
    }
}

// m ≥ n: A (rows a) becomes U when v is given.
void decompose(MatrixData& a, std::size_t m, std::size_t n, double* w, MatrixData* v) {
    std::vector<double> work(2 * n, 0.0);
    Decomposition d{m, n, {}, w, {}, work.data(), work.data() + n};
    d.a.resize(m);
    for (std::size_t r = 0; r < m; ++r) d.a[r] = a[r].data();
    if (v) {
        d.v.resize(n);
        for (std::size_t r = 0; r < n; ++r) d.v[r] = (*v)[r].data();
    }
    d.bidiagonalise();
    if (d.with_vectors()) {
        d.accumulate_right();
        d.accumulate_left();
    }
    d.diagonalise();
}

bool out_of_memory() {
    report_out_of_memory(nullptr);
    return false;
}

}  // namespace

bool svd(MatrixData& a, MatrixDims dims, std::vector<double>& w, MatrixData* v) {
    const std::size_t m = dims.rows, n = dims.columns;
    if (!matrix_fits(a, m, n)) return false;
    const std::size_t values = std::min(m, n);
    try {
        if (w.size() < values) w.resize(values, 0.0);
        if (v && !matrix_fits(*v, values, values) && !matrix_widen_rows(*v, values, values))
            return false;
        if (values == 0) return true;
        if (m >= n) {
            decompose(a, m, n, w.data(), v);
        } else {
            MatrixData t;
            if (!matrix_alloc(t, {dims.columns, dims.rows})) return false;
            transpose(a, t, dims);
            decompose(t, n, m, w.data(), v);
        }
    } catch (const std::bad_alloc&) {
        return out_of_memory();
    }
    return true;
}

int matrix_rank(MatrixData& a, MatrixDims dims) {
    std::vector<double> w;
    if (!svd(a, dims, w, nullptr)) return -1;
    const std::size_t values = std::min(dims.rows, dims.columns);
    int rank = static_cast<int>(values);
    for (std::size_t i = 0; i < values; ++i)
        if (std::fabs(w[i]) < PIVOT_EPSILON) --rank;
    return rank;
}
