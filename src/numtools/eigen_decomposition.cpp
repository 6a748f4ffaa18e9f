// numtools/eigen_decomposition.cpp — Jacobi rotations for symmetric matrices; balancing,
// Hessenberg reduction, double-shift QR and back substitution for the others; the vectors
// normalised at the end.
#include "numtools/eigen_decomposition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "matrix/matrix_algorithms.h"

namespace {

// QR or QL iterations allowed per eigenvalue before the method counts as not converging.
constexpr int iterations_per_value = 60;

// A square matrix in one zero-filled array, row after row: with n = 3, element (1, 2) is at index
// 1·3 + 2 = 5. Indices are not checked.
template <class T>
class SquareOf {
public:
    explicit SquareOf(std::size_t n) : n_(n), data_(n * n, T(0)) {}
    T& operator()(std::size_t i, std::size_t j) { return data_[i * n_ + j]; }
    T operator()(std::size_t i, std::size_t j) const { return data_[i * n_ + j]; }
    std::size_t size() const { return n_; }

private:
    std::size_t n_;
    std::vector<T> data_;
};
using Square = SquareOf<double>;
// Both methods work in the wider format where there is one, rounding only their results.
using Wide = long double;
constexpr Wide wide_eps = std::numeric_limits<Wide>::epsilon();

using Index = std::ptrdiff_t;

// Cyclic Jacobi rotations on the symmetric A until every off-diagonal element is negligible
// beside both diagonal elements it couples: small eigenvalues keep their relative accuracy
// (the tridiagonal route loses it for graded matrices such as Hilbert's). d receives the
// eigenvalues, V the orthonormal vectors in its columns.
EigenEnd jacobi(SquareOf<Wide>& A, SquareOf<Wide>& V, std::vector<Wide>& d,
               const std::function<bool()>& keep_going) {
    const std::size_t n = A.size();
    // b keeps the diagonal as it was at the start of a sweep and z sums the changes made during
    // it, while d follows every rotation at once.
    std::vector<Wide> b(n), z(n, 0.0L);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) V(i, j) = i == j ? 1.0 : 0.0;
        b[i] = d[i] = A(i, i);
    }
    // Turns one pair of elements: with tau = s / (1 + c), s·tau equals 1 − c, so the results are
    // c·g − s·h and s·g + c·h written as small corrections to the old values.
    auto rotate = [](SquareOf<Wide>& M, std::size_t i, std::size_t j, std::size_t k, std::size_t l, Wide s,
                     Wide tau) {
        const Wide g = M(i, j), h = M(k, l);
        M(i, j) = g - s * (h + g * tau);
        M(k, l) = h + s * (g - h * tau);
    };
    for (int sweep = 1; sweep <= 100; ++sweep) {
        if (!keep_going()) return EigenEnd::Stopped;
        Wide off = 0;
        // Only the triangle above the diagonal is summed, rotated and cleared; the lower one keeps
        // its old contents and must not be read.
        for (std::size_t p = 0; p + 1 < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) off += std::fabs(A(p, q));
        // An exact test for zero can succeed because negligible and rotated elements are set to 0
        // below. A 1×1 matrix ends here in the first sweep.
        if (off == 0) return EigenEnd::Done;
        // The first three sweeps leave small elements for later: with n = 2 and off = 4 the limit
        // is 0.2·4/4 = 0.2. From the fourth sweep on, whatever is not zero is rotated.
        const Wide threshold = sweep < 4 ? 0.2L * off / static_cast<Wide>(n * n) : 0.0L;
        for (std::size_t p = 0; p + 1 < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) {
                const Wide g = 100 * std::fabs(A(p, q));
                // g is a hundred times the element; if adding it changes neither diagonal value,
                // the element is dropped without a rotation.
                if (sweep > 4 && std::fabs(d[p]) + g == std::fabs(d[p]) && std::fabs(d[q]) + g == std::fabs(d[q])) {
                    A(p, q) = 0;
                    continue;
                }
                // With a threshold of 0 this still skips zero elements, which keeps the division
                // by A(p, q) below from dividing by zero.
                if (std::fabs(A(p, q)) <= threshold) continue;
                Wide h = d[q] - d[p], t;
                // When the diagonal gap dwarfs the element, the quotient is accurate enough and
                // theta, whose square could overflow, is not formed.
                if (std::fabs(h) + g == std::fabs(h)) {
                    t = A(p, q) / h;
                } else {
                    const Wide theta = 0.5L * h / A(p, q);
                    // The smaller root of t² + 2·theta·t − 1 = 0, so the angle is at most 45°. For
                    // [[2, 1], [1, 2]] theta is 0 and t is 1, and the diagonal becomes 1 and 3.
                    t = 1 / (std::fabs(theta) + std::sqrt(1 + theta * theta));
                    if (theta < 0) t = -t;
                }
                const Wide c = 1 / std::sqrt(1 + t * t), s = t * c, tau = s / (1 + c);
                h = t * A(p, q);
                z[p] -= h;
                z[q] += h;
                d[p] -= h;
                d[q] += h;
                A(p, q) = 0;
                // Three loops, for j before p, between p and q, and after q, choose the index
                // order so that each access stays above the diagonal. V is not symmetric, so its
                // columns are turned in full.
                for (std::size_t j = 0; j < p; ++j) rotate(A, j, p, j, q, s, tau);
                for (std::size_t j = p + 1; j < q; ++j) rotate(A, p, j, j, q, s, tau);
                for (std::size_t j = q + 1; j < n; ++j) rotate(A, p, j, q, j, s, tau);
                for (std::size_t j = 0; j < n; ++j) rotate(V, j, p, j, q, s, tau);
            }
        // Rebuilding d from the start value plus the summed changes leaves less rounding error
        // than the many separate updates of d.
        for (std::size_t p = 0; p < n; ++p) {
            b[p] += z[p];
            d[p] = b[p];
            z[p] = 0;
        }
    }
    return EigenEnd::NoConvergence;
}

// Scales rows and columns by powers of two (exact) so that each row and its column have
// similar norms; returns the scale factors D of A' = D⁻¹·A·D.
std::vector<Wide> balance(SquareOf<Wide>& A) {
    const std::size_t n = A.size();
    std::vector<Wide> scale(n, 1.0L);
    constexpr Wide radix = 2, sqrdx = radix * radix;
    // Passes repeat until one changes nothing, since scaling one index alters the sums of the
    // others.
    for (bool done = false; !done;) {
        done = true;
        for (std::size_t i = 0; i < n; ++i) {
            Wide c = 0, r = 0;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i) {
                    c += std::fabs(A(j, i));
                    r += std::fabs(A(i, j));
                }
            // Without off-diagonal weight on one side there is nothing to balance, and with c = 0
            // the first loop below would never end.
            if (c == 0 || r == 0) continue;
            // Finds the power of two f that brings c·f² near r. With c = 1 and r = 64, c goes 4,
            // 16, 64 and f ends at 8; the column sum becomes 1·8 and the row sum 64/8, both 8.
            Wide g = r / radix, f = 1;
            const Wide s = c + r;
            while (c < g) {
                f *= radix;
                c *= sqrdx;
            }
            g = r * radix;
            while (c > g) {
                f /= radix;
                c /= sqrdx;
            }
            // Scaling is applied only if it cuts the sum of both norms by more than 5%, so that
            // the passes settle instead of trading tiny gains.
            if ((c + r) / f < 0.95 * s) {
                done = false;
                g = 1 / f;
                // The column is multiplied by f and the row by 1/f, which leaves the diagonal and
                // the eigenvalues as they were. The factor is kept because eigenvector components
                // must be multiplied by it later.
                scale[i] *= f;
                for (std::size_t j = 0; j < n; ++j) A(i, j) *= g;
                for (std::size_t j = 0; j < n; ++j) A(j, i) *= f;
            }
        }
    }
    return scale;
}

// Householder reduction of H to upper Hessenberg form; V receives the transformation.
void hessenberg(SquareOf<Wide>& H, SquareOf<Wide>& V) {
    // Signed indices matter for small matrices: with n = 1, high − 1 is −1 and both main loops are
    // skipped. Matrices below 3×3 already have the wanted form.
    const Index n = static_cast<Index>(H.size());
    auto h_ = [&](Index i, Index j) -> Wide& { return H(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto v_ = [&](Index i, Index j) -> Wide& { return V(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    std::vector<Wide> ort_(static_cast<std::size_t>(n), 0.0L);
    auto ort = [&](Index i) -> Wide& { return ort_[static_cast<std::size_t>(i)]; };
    const Index low = 0, high = n - 1;
    for (Index m = low + 1; m <= high - 1; ++m) {
        Wide scale = 0;
        for (Index i = m; i <= high; ++i) scale += std::fabs(h_(i, m - 1));
        // The column is already zero from the subdiagonal down, so no reflector is needed; the
        // second loop recognises the same case by its zero subdiagonal element.
        if (scale == 0) continue;
        Wide h = 0;
        for (Index i = high; i >= m; --i) {
            ort(i) = h_(i, m - 1) / scale;
            h += ort(i) * ort(i);
        }
        Wide g = std::sqrt(h);
        // g takes the sign opposite to ort(m), so the subtraction below adds magnitudes and loses
        // no digits. For a column (3, 4) the new subdiagonal element is −5. After these lines h is
        // half the squared length of the reflector, the divisor both updates need.
        if (ort(m) > 0) g = -g;
        h -= ort(m) * g;
        ort(m) -= g;
        for (Index j = m; j < n; ++j) {
            Wide f = 0;
            for (Index i = high; i >= m; --i) f += ort(i) * h_(i, j);
            f /= h;
            for (Index i = m; i <= high; ++i) h_(i, j) -= f * ort(i);
        }
        // The same reflector from the right completes the similarity transformation; applied on
        // one side only, it would change the eigenvalues.
        for (Index i = 0; i <= high; ++i) {
            Wide f = 0;
            for (Index j = high; j >= m; --j) f += ort(j) * h_(i, j);
            f /= h;
            for (Index j = m; j <= high; ++j) h_(i, j) -= f * ort(j);
        }
        // Column m − 1 was left out of both updates, so below the subdiagonal it still holds the
        // reflector's other components, unscaled. Scaling ort(m) back makes it match them for the
        // second loop.
        ort(m) = scale * ort(m);
        h_(m, m - 1) = scale * g;
    }
    for (Index i = 0; i < n; ++i)
        for (Index j = 0; j < n; ++j) v_(i, j) = i == j ? 1.0 : 0.0;
    // Going from the last reflector to the first, V is still the identity outside rows and columns
    // m to high, so each step needs to touch only that block.
    for (Index m = high - 1; m >= low + 1; --m) {
        if (h_(m, m - 1) == 0) continue;
        for (Index i = m + 1; i <= high; ++i) ort(i) = h_(i, m - 1);
        // The product of ort(m) and h_(m, m - 1) is the negative of the reflector's divisor, hence
        // the plus sign in the update.
        for (Index j = m; j <= high; ++j) {
            Wide g = 0;
            for (Index i = m; i <= high; ++i) g += ort(i) * v_(i, j);
            // Two divisions avoid an underflow of their product.
            g = (g / ort(m)) / h_(m, m - 1);
            for (Index i = m; i <= high; ++i) v_(i, j) += g * ort(i);
        }
    }
}

// Complex division (xr + i·xi) / (yr + i·yi). Dividing by the larger part of the divisor first
// avoids squaring it, which could overflow or underflow. A divisor of zero would give NaN, so
// callers must keep it nonzero.
std::complex<Wide> cdiv(Wide xr, Wide xi, Wide yr, Wide yi) {
    if (std::fabs(yr) > std::fabs(yi)) {
        const Wide r = yi / yr, d = yr + r * yi;
        return {(xr + r * xi) / d, (xi - r * xr) / d};
    }
    const Wide r = yr / yi, d = yi + r * yr;
    return {(r * xr + xi) / d, (r * xi - xr) / d};
}

// The Hessenberg H to real Schur form by Wide-shift QR; d + i·e are the eigenvalues. With
// `vectors`, V (the Hessenberg transformation) becomes the matrix of eigenvectors: a real
// value's vector in its column, a complex pair's real and imaginary parts in the pair's two
// columns (the first for the value with positive imaginary part).
EigenEnd schur_qr(SquareOf<Wide>& H, SquareOf<Wide>& V, std::vector<Wide>& d, std::vector<Wide>& e,
                  bool vectors, const std::function<bool()>& keep_going) {
    const Index nn = static_cast<Index>(H.size());
    auto h_ = [&](Index i, Index j) -> Wide& { return H(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto v_ = [&](Index i, Index j) -> Wide& { return V(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto D = [&](Index i) -> Wide& { return d[static_cast<std::size_t>(i)]; };
    auto E = [&](Index i) -> Wide& { return e[static_cast<std::size_t>(i)]; };
    // n is the last row of the part still unsolved and shrinks by one or two as values split off.
    // exshift sums what has been subtracted from the diagonal and is added back to each value when
    // it splits off.
    Index n = nn - 1;
    const Index low = 0, high = nn - 1;
    Wide exshift = 0, p = 0, q = 0, r = 0, s = 0, z = 0, t, w, x, y;
    Wide norm = 0;
    for (Index i = 0; i < nn; ++i)
        for (Index j = std::max<Index>(i - 1, 0); j < nn; ++j) norm += std::fabs(h_(i, j));
    int iteration = 0;
    while (n >= low) {
        Index l = n;
        // Walks up from row n to the first negligible subdiagonal element; the block l … n is then
        // independent of the rows above. The number of rows in it decides which branch follows.
        while (l > low) {
            s = std::fabs(h_(l - 1, l - 1)) + std::fabs(h_(l, l));
            if (s == 0) s = norm;
            if (std::fabs(h_(l, l - 1)) < wide_eps * s) break;
            --l;
        }
        if (l == n) {
            // One root.
            h_(n, n) += exshift;
            D(n) = h_(n, n);
            E(n) = 0;
            --n;
            iteration = 0;
        } else if (l == n - 1) {
            // Two roots.
            w = h_(n, n - 1) * h_(n - 1, n);
            p = (h_(n - 1, n - 1) - h_(n, n)) / 2.0;
            // The discriminant of the 2×2 block: negative means a complex pair. [[0, 1], [−1, 0]]
            // gives w = −1, p = 0, q = −1 and so the values ±i.
            q = p * p + w;
            z = std::sqrt(std::fabs(q));
            h_(n, n) += exshift;
            h_(n - 1, n - 1) += exshift;
            x = h_(n, n);
            if (q >= 0) {
                // p and z are added with equal signs to avoid cancellation, and the second value
                // follows from the product of the roots. For [[2, 1], [1, 2]] z is 1, which gives
                // 3 and then 2 − 1/1 = 1.
                z = p >= 0 ? p + z : p - z;
                D(n - 1) = x + z;
                D(n) = D(n - 1);
                if (z != 0) D(n) = x - w / z;
                E(n - 1) = 0;
                E(n) = 0;
                // p and q become the sine and cosine of a rotation that makes this block upper
                // triangular. It runs over whole rows and columns, not just the block, because the
                // back substitution reads the complete triangular form.
                x = h_(n, n - 1);
                s = std::fabs(x) + std::fabs(z);
                p = x / s;
                q = z / s;
                r = std::sqrt(p * p + q * q);
                p /= r;
                q /= r;
                for (Index j = n - 1; j < nn; ++j) {
                    z = h_(n - 1, j);
                    h_(n - 1, j) = q * z + p * h_(n, j);
                    h_(n, j) = q * h_(n, j) - p * z;
                }
                for (Index i = 0; i <= n; ++i) {
                    z = h_(i, n - 1);
                    h_(i, n - 1) = q * z + p * h_(i, n);
                    h_(i, n) = q * h_(i, n) - p * z;
                }
                if (vectors)
                    for (Index i = low; i <= high; ++i) {
                        z = v_(i, n - 1);
                        v_(i, n - 1) = q * z + p * v_(i, n);
                        v_(i, n) = q * v_(i, n) - p * z;
                    }
            } else {
                // The block of a complex pair stays as it is in H. The value with positive
                // imaginary part must come first: the back substitution and eigen_decompose tell
                // the two columns apart by the sign of e.
                D(n - 1) = x + p;
                D(n) = x + p;
                E(n - 1) = z;
                E(n) = -z;
            }
            n -= 2;
            iteration = 0;
        } else {
            // Asked once per QR iteration, so a stop takes effect between iterations and never
            // inside one.
            if (!keep_going()) return EigenEnd::Stopped;
            x = h_(n, n);
            y = 0;
            w = 0;
            if (l < n) {
                y = h_(n - 1, n - 1);
                w = h_(n, n - 1) * h_(n - 1, n);
            }
            // Exceptional shifts after 10 and 30 iterations without a split.
            if (iteration == 10) {
                // Only rows up to n are shifted, since the values below have already had their
                // exshift added back.
                exshift += x;
                for (Index i = low; i <= n; ++i) h_(i, i) -= x;
                s = std::fabs(h_(n, n - 1)) + std::fabs(h_(n - 1, n - 2));
                x = y = 0.75 * s;
                w = -0.4375 * s * s;
            }
            if (iteration == 30) {
                s = (y - x) / 2.0;
                s = s * s + w;
                if (s > 0) {
                    s = std::sqrt(s);
                    if (y < x) s = -s;
                    s = x - w / ((y - x) / 2.0 + s);
                    for (Index i = low; i <= n; ++i) h_(i, i) -= s;
                    exshift += s;
                    x = y = w = 0.964;
                }
            }
            // The counter goes back to 0 whenever a value or pair splits off, so the limit applies
            // to each split and not to the whole matrix.
            if (++iteration > iterations_per_value) return EigenEnd::NoConvergence;
            // Two consecutive small subdiagonal elements.
            Index m = n - 2;
            // Looks upwards for the row m where the step may start; p, q and r are the scaled
            // first column of the double-shifted matrix there. The block has at least three rows,
            // so the loop runs at least once, and the divisor h_(m + 1, m) is nonzero because the
            // search for l passed over it.
            while (m >= l) {
                z = h_(m, m);
                r = x - z;
                s = y - z;
                p = (r * s - w) / h_(m + 1, m) + h_(m, m + 1);
                q = h_(m + 1, m + 1) - z - r - s;
                r = h_(m + 2, m + 1);
                s = std::fabs(p) + std::fabs(q) + std::fabs(r);
                p /= s;
                q /= s;
                r /= s;
                // Must come before the test below, which reads the subdiagonal element to the left
                // of row m, outside the block when m equals l.
                if (m == l) break;
                if (std::fabs(h_(m, m - 1)) * (std::fabs(q) + std::fabs(r)) <
                    wide_eps * (std::fabs(p) * (std::fabs(h_(m - 1, m - 1)) + std::fabs(z) + std::fabs(h_(m + 1, m + 1)))))
                    break;
                --m;
            }
            // Clears what the Hessenberg reduction or earlier steps left below the subdiagonal;
            // the step reads these places as part of its bulge.
            for (Index i = m + 2; i <= n; ++i) {
                h_(i, i - 2) = 0;
                if (i > m + 2) h_(i, i - 3) = 0;
            }
            // The Wide QR step over rows l … n and columns m … n.
            for (Index k = m; k <= n - 1; ++k) {
                // The last reflector covers two rows instead of three, and row k + 2 would lie
                // outside the active block.
                const bool notlast = k != n - 1;
                if (k != m) {
                    p = h_(k, k - 1);
                    q = h_(k + 1, k - 1);
                    r = notlast ? h_(k + 2, k - 1) : 0.0;
                    x = std::fabs(p) + std::fabs(q) + std::fabs(r);
                    if (x == 0) continue;
                    p /= x;
                    q /= x;
                    r /= x;
                }
                s = std::sqrt(p * p + q * q + r * r);
                // s takes the sign of p, so p + s below cannot cancel.
                if (p < 0) s = -s;
                if (s == 0) continue;
                // Within the step the reflected column collapses to one element, with the scale x
                // multiplied back in. At the starting row only the sign of the element to the left
                // changes, and only if the step began below row l.
                if (k != m) h_(k, k - 1) = -s * x;
                else if (l != m) h_(k, k - 1) = -h_(k, k - 1);
                p += s;
                x = p / s;
                y = q / s;
                z = r / s;
                q /= p;
                r /= p;
                for (Index j = k; j < nn; ++j) {
                    p = h_(k, j) + q * h_(k + 1, j);
                    if (notlast) {
                        p += r * h_(k + 2, j);
                        h_(k + 2, j) -= p * z;
                    }
                    h_(k, j) -= p * x;
                    h_(k + 1, j) -= p * y;
                }
                // The reflector on columns k … k+2 of rows from … to, of H and then of V.
                auto reflect_columns = [&](auto& at, Index from, Index to) {
                    for (Index i = from; i <= to; ++i) {
                        p = x * at(i, k) + y * at(i, k + 1);
                        if (notlast) {
                            p += z * at(i, k + 2);
                            at(i, k + 2) -= p * r;
                        }
                        at(i, k) -= p;
                        at(i, k + 1) -= p * q;
                    }
                };
                // Below row k + 3 these columns hold no part of the Hessenberg form, so the update
                // can stop there; V is full and needs all rows.
                reflect_columns(h_, 0, std::min(n, k + 3));
                if (vectors) reflect_columns(v_, low, high);
            }
        }
    }
    if (!vectors || norm == 0) return EigenEnd::Done;

    // Back substitution: the vectors of the upper triangular form.
    for (n = nn - 1; n >= 0; --n) {
        p = D(n);
        q = E(n);
        if (q == 0) {
            Index l = n;
            // The last component is fixed at 1 and the others follow upwards. For [[1, 2], [0, 3]]
            // and the value 3, w = −2 and r = 2 give 1, hence the vector (1, 1).
            h_(n, n) = 1.0;
            for (Index i = n - 1; i >= 0; --i) {
                w = h_(i, i) - p;
                r = 0;
                for (Index j = l; j <= n; ++j) r += h_(i, j) * h_(j, n);
                // This is the lower row of a complex pair's block; its numbers are kept in z and s
                // and solved together with the row above.
                if (E(i) < 0) {
                    z = w;
                    s = r;
                    continue;
                }
                l = i;
                if (E(i) == 0) {
                    // A repeated value makes w zero; a tiny divisor takes its place. For [[1, 1],
                    // [0, 1]] the first component becomes huge, so after scaling the vector almost
                    // equals the other one, which vectors_defective can then detect.
                    h_(i, n) = w != 0 ? -r / w : -r / (wide_eps * norm);
                } else {
                    x = h_(i, i + 1);
                    y = h_(i + 1, i);
                    q = (D(i) - p) * (D(i) - p) + E(i) * E(i);
                    t = (x * s - z * r) / q;
                    h_(i, n) = t;
                    // Uses whichever of the two equations has the larger coefficient as divisor.
                    h_(i + 1, n) = std::fabs(x) > std::fabs(z) ? (-r - w * t) / x : (-s - y * t) / z;
                }
                t = std::fabs(h_(i, n));
                // Scales down the part of the column computed so far before later products can
                // overflow; an eigenvector's length is free.
                if ((wide_eps * t) * t > 1)
                    for (Index j = i; j <= n; ++j) h_(j, n) /= t;
            }
        } else if (q < 0) {
            // A pair is solved once, at its second column, with the real part in column n − 1 and
            // the imaginary part in column n. The column with positive q is passed over.
            Index l = n - 1;
            if (std::fabs(h_(n, n - 1)) > std::fabs(h_(n - 1, n))) {
                h_(n - 1, n - 1) = q / h_(n, n - 1);
                h_(n - 1, n) = -(h_(n, n) - p) / h_(n, n - 1);
            } else {
                const std::complex<Wide> c = cdiv(0.0, -h_(n - 1, n), h_(n - 1, n - 1) - p, q);
                h_(n - 1, n - 1) = c.real();
                h_(n - 1, n) = c.imag();
            }
            // The last component is set to 0 + 1i. The zero also matters at the end, where the
            // product for column n − 1 stops at row n − 1 and leaves this element out.
            h_(n, n - 1) = 0.0;
            h_(n, n) = 1.0;
            for (Index i = n - 2; i >= 0; --i) {
                Wide ra = 0, sa = 0;
                for (Index j = l; j <= n; ++j) {
                    ra += h_(i, j) * h_(j, n - 1);
                    sa += h_(i, j) * h_(j, n);
                }
                w = h_(i, i) - p;
                if (E(i) < 0) {
                    z = w;
                    r = ra;
                    s = sa;
                    continue;
                }
                l = i;
                if (E(i) == 0) {
                    const std::complex<Wide> c = cdiv(-ra, -sa, w, q);
                    h_(i, n - 1) = c.real();
                    h_(i, n) = c.imag();
                } else {
                    x = h_(i, i + 1);
                    y = h_(i + 1, i);
                    Wide vr = (D(i) - p) * (D(i) - p) + E(i) * E(i) - q * q;
                    const Wide vi = (D(i) - p) * 2.0 * q;
                    // A zero divisor means that the two pairs coincide; a small value scaled to
                    // the matrix replaces it.
                    if (vr == 0 && vi == 0)
                        vr = wide_eps * norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(z));
                    const std::complex<Wide> c = cdiv(x * r - z * ra + q * sa, x * s - z * sa - q * ra, vr, vi);
                    h_(i, n - 1) = c.real();
                    h_(i, n) = c.imag();
                    if (std::fabs(x) > (std::fabs(z) + std::fabs(q))) {
                        h_(i + 1, n - 1) = (-ra - w * h_(i, n - 1) + q * h_(i, n)) / x;
                        h_(i + 1, n) = (-sa - w * h_(i, n) - q * h_(i, n - 1)) / x;
                    } else {
                        const std::complex<Wide> c2 = cdiv(-r - y * h_(i, n - 1), -s - y * h_(i, n), z, q);
                        h_(i + 1, n - 1) = c2.real();
                        h_(i + 1, n) = c2.imag();
                    }
                }
                // Both columns are divided by the same number, since scaling them separately would
                // change the complex vector's direction.
                t = std::max(std::fabs(h_(i, n - 1)), std::fabs(h_(i, n)));
                if ((wide_eps * t) * t > 1)
                    for (Index j = i; j <= n; ++j) {
                        h_(j, n - 1) /= t;
                        h_(j, n) /= t;
                    }
            }
        }
    }
    // Back to the vectors of the Hessenberg matrix's original.
    for (Index j = nn - 1; j >= low; --j)
        for (Index i = low; i <= high; ++i) {
            z = 0;
            for (Index k = low; k <= std::min(j, high); ++k) z += v_(i, k) * h_(k, j);
            v_(i, j) = z;
        }
    return EigenEnd::Done;
}

// Unit length, and the largest component (by modulus) turned real and positive.
void normalise(ComplexVector& v) {
    double norm = 0, largest = -1;
    std::size_t at = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double m = std::abs(v[i]);
        norm = std::hypot(norm, m);
        // The margin lets the earlier of two nearly equal components win, so that rounding does
        // not decide which one becomes real.
        if (m > largest * (1 + 1e-12)) {
            largest = m;
            at = i;
        }
    }
    // A zero, empty or non-finite vector is left unchanged, which also keeps the phase below from
    // dividing by zero.
    if (norm == 0 || !std::isfinite(norm)) return;
    // One factor both turns and scales: for (0, 2i) it is −2i / (2·2) = −i/2, which gives (0, 1).
    const std::complex<double> phase = std::conj(v[at]) / (std::abs(v[at]) * norm);
    for (auto& c : v) c *= phase;
    v[at] = std::abs(v[at]);
}

// Compares exactly: a pair that differs in its last bit sends the matrix down the general route.
bool is_symmetric(const std::vector<std::vector<double>>& a, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (a[i][j] != a[j][i]) return false;
    return true;
}

}  // namespace

// Chooses the method by symmetry and works on copies, so `a` is not changed; it must hold at least
// n rows of n elements. Values come out unsorted, and vectors[k] belongs to values[k].
EigenResult eigen_decompose(const std::vector<std::vector<double>>& a, std::size_t n,
                            bool want_vectors, const std::function<bool()>& keep_going) {
    EigenResult out;
    if (n == 0) return out;
    out.symmetric = is_symmetric(a, n);
    if (out.symmetric) {
        SquareOf<Wide> A(n), V(n);
        std::vector<Wide> wide(n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) A(i, j) = a[i][j];
        out.end = jacobi(A, V, wide, keep_going);
        // Leaves before any value is stored, so a run that did not finish returns empty lists.
        if (out.end != EigenEnd::Done) return out;
        for (std::size_t k = 0; k < n; ++k) {
            out.values.emplace_back(static_cast<double>(wide[k]), 0.0);
            if (!want_vectors) continue;
            ComplexVector v(n);
            for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(V(i, k));
            normalise(v);
            out.vectors.push_back(std::move(v));
        }
        return out;
    }
    SquareOf<Wide> H(n), V(n);
    std::vector<Wide> d(n, 0.0L), e(n, 0.0L);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) H(i, j) = a[i][j];
    // The order is fixed: the reduction works on the balanced matrix, and schur_qr needs both its
    // H and its V. The scale factors are kept for the vectors.
    const std::vector<Wide> scale = balance(H);
    hessenberg(H, V);
    out.end = schur_qr(H, V, d, e, want_vectors, keep_going);
    if (out.end != EigenEnd::Done) return out;
    for (std::size_t k = 0; k < n; ++k) {
        out.values.emplace_back(static_cast<double>(d[k]), static_cast<double>(e[k]));
        if (!want_vectors) continue;
        ComplexVector v(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A pair's columns k, k + 1 (e[k] > 0) hold re and im of the first value's vector;
            // the second value's vector is its conjugate.
            Wide re = V(i, k), im = 0;
            if (e[k] > 0) im = V(i, k + 1);
            else if (e[k] < 0) re = V(i, k - 1), im = -V(i, k);
            // The vectors found belong to the balanced matrix; multiplying component i by scale[i]
            // turns them into vectors of the original one.
            v[i] = {static_cast<double>(re * scale[i]), static_cast<double>(im * scale[i])};
        }
        normalise(v);
        out.vectors.push_back(std::move(v));
    }
    return out;
}

// Judges whether the vectors are nearly dependent by the ratio of the smallest to the largest
// singular value. Expects as many components in each vector as there are vectors.
bool vectors_defective(const std::vector<ComplexVector>& vectors) {
    const std::size_t n = vectors.size();
    if (n < 2) return false;
    // The real form [[Re, −Im], [Im, Re]] has each singular value of the complex matrix twice.
    const std::size_t m = 2 * n;
    // The side must fit the 16-bit dimensions passed to svd, so with more than 32767 vectors the
    // answer is false without a test.
    if (m > 65535) return false;
    MatrixData real(m, MatrixRow(m, 0.0));
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t i = 0; i < n; ++i) {
            const std::complex<double> c = vectors[k][i];
            real[i][k] = c.real();
            real[i][k + n] = -c.imag();
            real[i + n][k] = c.imag();
            real[i + n][k + n] = c.real();
        }
    std::vector<double> w;
    const auto side = static_cast<std::uint16_t>(m);
    // If the singular values cannot be found, the matrix is not reported as defective.
    if (!svd(real, {side, side}, w, nullptr) || w.empty()) return false;
    const auto [low, high] = std::minmax_element(w.begin(), w.end());
    // The unit vectors (1, 0) and (0.6, 0.8) have singular values of about 0.63 and 1.26, a ratio
    // of 0.5 and far from the limit; for parallel vectors the smaller one is near 0.
    return *low <= 1e-7 * *high;
}
