// numtools/eigen_decomposition.cpp — tridiagonal QL for symmetric matrices; balancing,
// Hessenberg reduction, double-shift QR and back substitution for the others; the vectors
// normalised at the end.
#include "numtools/eigen_decomposition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "matrix/matrix_algorithms.h"

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();
// QR or QL iterations allowed per eigenvalue before the method counts as not converging.
constexpr int iterations_per_value = 60;

class Square {
public:
    explicit Square(std::size_t n) : n_(n), data_(n * n, 0.0) {}
    double& operator()(std::size_t i, std::size_t j) { return data_[i * n_ + j]; }
    double operator()(std::size_t i, std::size_t j) const { return data_[i * n_ + j]; }
    std::size_t size() const { return n_; }

private:
    std::size_t n_;
    std::vector<double> data_;
};

using Index = std::ptrdiff_t;

// Householder reduction of the symmetric V to tridiagonal form: d the diagonal, e the
// subdiagonal (e[0] = 0); V becomes the orthogonal transformation.
void tridiagonalize(Square& V, std::vector<double>& d, std::vector<double>& e) {
    const Index n = static_cast<Index>(V.size());
    auto at = [&](Index i, Index j) -> double& { return V(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto D = [&](Index i) -> double& { return d[static_cast<std::size_t>(i)]; };
    auto E = [&](Index i) -> double& { return e[static_cast<std::size_t>(i)]; };
    for (Index j = 0; j < n; ++j) D(j) = at(n - 1, j);
    for (Index i = n - 1; i > 0; --i) {
        double scale = 0, h = 0;
        for (Index k = 0; k < i; ++k) scale += std::fabs(D(k));
        if (scale == 0) {
            E(i) = D(i - 1);
            for (Index j = 0; j < i; ++j) {
                D(j) = at(i - 1, j);
                at(i, j) = 0;
                at(j, i) = 0;
            }
        } else {
            for (Index k = 0; k < i; ++k) {
                D(k) /= scale;
                h += D(k) * D(k);
            }
            double f = D(i - 1);
            double g = std::sqrt(h);
            if (f > 0) g = -g;
            E(i) = scale * g;
            h -= f * g;
            D(i - 1) = f - g;
            for (Index j = 0; j < i; ++j) E(j) = 0;
            for (Index j = 0; j < i; ++j) {
                f = D(j);
                at(j, i) = f;
                g = E(j) + at(j, j) * f;
                for (Index k = j + 1; k <= i - 1; ++k) {
                    g += at(k, j) * D(k);
                    E(k) += at(k, j) * f;
                }
                E(j) = g;
            }
            f = 0;
            for (Index j = 0; j < i; ++j) {
                E(j) /= h;
                f += E(j) * D(j);
            }
            const double hh = f / (h + h);
            for (Index j = 0; j < i; ++j) E(j) -= hh * D(j);
            for (Index j = 0; j < i; ++j) {
                f = D(j);
                g = E(j);
                for (Index k = j; k <= i - 1; ++k) at(k, j) -= (f * E(k) + g * D(k));
                D(j) = at(i - 1, j);
                at(i, j) = 0;
            }
        }
        D(i) = h;
    }
    for (Index i = 0; i < n - 1; ++i) {
        at(n - 1, i) = at(i, i);
        at(i, i) = 1;
        const double h = D(i + 1);
        if (h != 0) {
            for (Index k = 0; k <= i; ++k) D(k) = at(k, i + 1) / h;
            for (Index j = 0; j <= i; ++j) {
                double g = 0;
                for (Index k = 0; k <= i; ++k) g += at(k, i + 1) * at(k, j);
                for (Index k = 0; k <= i; ++k) at(k, j) -= g * D(k);
            }
        }
        for (Index k = 0; k <= i; ++k) at(k, i + 1) = 0;
    }
    for (Index j = 0; j < n; ++j) {
        D(j) = at(n - 1, j);
        at(n - 1, j) = 0;
    }
    at(n - 1, n - 1) = 1;
    E(0) = 0;
}

// Implicit QL with Wilkinson shifts on the tridiagonal (d, e); V accumulates the rotations.
EigenEnd tridiagonal_ql(Square& V, std::vector<double>& d, std::vector<double>& e,
                        const std::function<bool()>& keep_going) {
    const Index n = static_cast<Index>(V.size());
    auto at = [&](Index i, Index j) -> double& { return V(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto D = [&](Index i) -> double& { return d[static_cast<std::size_t>(i)]; };
    auto E = [&](Index i) -> double& { return e[static_cast<std::size_t>(i)]; };
    for (Index i = 1; i < n; ++i) E(i - 1) = E(i);
    E(n - 1) = 0;
    double f = 0, tst1 = 0;
    for (Index l = 0; l < n; ++l) {
        tst1 = std::max(tst1, std::fabs(D(l)) + std::fabs(E(l)));
        Index m = l;
        while (m < n - 1 && std::fabs(E(m)) > eps * tst1) ++m;
        if (m > l) {
            int iteration = 0;
            do {
                if (++iteration > iterations_per_value) return EigenEnd::NoConvergence;
                if (!keep_going()) return EigenEnd::Stopped;
                double g = D(l);
                double p = (D(l + 1) - g) / (2 * E(l));
                double r = std::hypot(p, 1.0);
                if (p < 0) r = -r;
                D(l) = E(l) / (p + r);
                D(l + 1) = E(l) * (p + r);
                const double dl1 = D(l + 1);
                double h = g - D(l);
                for (Index i = l + 2; i < n; ++i) D(i) -= h;
                f += h;
                p = D(m);
                double c = 1, c2 = c, c3 = c, s = 0, s2 = 0;
                const double el1 = E(l + 1);
                for (Index i = m - 1; i >= l; --i) {
                    c3 = c2;
                    c2 = c;
                    s2 = s;
                    g = c * E(i);
                    h = c * p;
                    r = std::hypot(p, E(i));
                    E(i + 1) = s * r;
                    s = E(i) / r;
                    c = p / r;
                    p = c * D(i) - s * g;
                    D(i + 1) = h + s * (c * g + s * D(i));
                    for (Index k = 0; k < n; ++k) {
                        h = at(k, i + 1);
                        at(k, i + 1) = s * at(k, i) + c * h;
                        at(k, i) = c * at(k, i) - s * h;
                    }
                }
                p = -s * s2 * c3 * el1 * E(l) / dl1;
                E(l) = s * p;
                D(l) = c * p;
            } while (std::fabs(E(l)) > eps * tst1);
        }
        D(l) += f;
        E(l) = 0;
    }
    return EigenEnd::Done;
}

// Scales rows and columns by powers of two (exact) so that each row and its column have
// similar norms; returns the scale factors D of A' = D⁻¹·A·D.
std::vector<double> balance(Square& A) {
    const std::size_t n = A.size();
    std::vector<double> scale(n, 1.0);
    constexpr double radix = 2, sqrdx = radix * radix;
    for (bool done = false; !done;) {
        done = true;
        for (std::size_t i = 0; i < n; ++i) {
            double c = 0, r = 0;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i) {
                    c += std::fabs(A(j, i));
                    r += std::fabs(A(i, j));
                }
            if (c == 0 || r == 0) continue;
            double g = r / radix, f = 1;
            const double s = c + r;
            while (c < g) {
                f *= radix;
                c *= sqrdx;
            }
            g = r * radix;
            while (c > g) {
                f /= radix;
                c /= sqrdx;
            }
            if ((c + r) / f < 0.95 * s) {
                done = false;
                g = 1 / f;
                scale[i] *= f;
                for (std::size_t j = 0; j < n; ++j) A(i, j) *= g;
                for (std::size_t j = 0; j < n; ++j) A(j, i) *= f;
            }
        }
    }
    return scale;
}

// Householder reduction of H to upper Hessenberg form; V receives the transformation.
void hessenberg(Square& H, Square& V) {
    const Index n = static_cast<Index>(H.size());
    auto h_ = [&](Index i, Index j) -> double& { return H(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto v_ = [&](Index i, Index j) -> double& { return V(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    std::vector<double> ort_(static_cast<std::size_t>(n), 0.0);
    auto ort = [&](Index i) -> double& { return ort_[static_cast<std::size_t>(i)]; };
    const Index low = 0, high = n - 1;
    for (Index m = low + 1; m <= high - 1; ++m) {
        double scale = 0;
        for (Index i = m; i <= high; ++i) scale += std::fabs(h_(i, m - 1));
        if (scale == 0) continue;
        double h = 0;
        for (Index i = high; i >= m; --i) {
            ort(i) = h_(i, m - 1) / scale;
            h += ort(i) * ort(i);
        }
        double g = std::sqrt(h);
        if (ort(m) > 0) g = -g;
        h -= ort(m) * g;
        ort(m) -= g;
        for (Index j = m; j < n; ++j) {
            double f = 0;
            for (Index i = high; i >= m; --i) f += ort(i) * h_(i, j);
            f /= h;
            for (Index i = m; i <= high; ++i) h_(i, j) -= f * ort(i);
        }
        for (Index i = 0; i <= high; ++i) {
            double f = 0;
            for (Index j = high; j >= m; --j) f += ort(j) * h_(i, j);
            f /= h;
            for (Index j = m; j <= high; ++j) h_(i, j) -= f * ort(j);
        }
        ort(m) = scale * ort(m);
        h_(m, m - 1) = scale * g;
    }
    for (Index i = 0; i < n; ++i)
        for (Index j = 0; j < n; ++j) v_(i, j) = i == j ? 1.0 : 0.0;
    for (Index m = high - 1; m >= low + 1; --m) {
        if (h_(m, m - 1) == 0) continue;
        for (Index i = m + 1; i <= high; ++i) ort(i) = h_(i, m - 1);
        for (Index j = m; j <= high; ++j) {
            double g = 0;
            for (Index i = m; i <= high; ++i) g += ort(i) * v_(i, j);
            // Two divisions avoid an underflow of their product.
            g = (g / ort(m)) / h_(m, m - 1);
            for (Index i = m; i <= high; ++i) v_(i, j) += g * ort(i);
        }
    }
}

std::complex<double> cdiv(double xr, double xi, double yr, double yi) {
    if (std::fabs(yr) > std::fabs(yi)) {
        const double r = yi / yr, d = yr + r * yi;
        return {(xr + r * xi) / d, (xi - r * xr) / d};
    }
    const double r = yr / yi, d = yi + r * yr;
    return {(r * xr + xi) / d, (r * xi - xr) / d};
}

// The Hessenberg H to real Schur form by double-shift QR; d + i·e are the eigenvalues. With
// `vectors`, V (the Hessenberg transformation) becomes the matrix of eigenvectors: a real
// value's vector in its column, a complex pair's real and imaginary parts in the pair's two
// columns (the first for the value with positive imaginary part).
EigenEnd schur_qr(Square& H, Square& V, std::vector<double>& d, std::vector<double>& e,
                  bool vectors, const std::function<bool()>& keep_going) {
    const Index nn = static_cast<Index>(H.size());
    auto h_ = [&](Index i, Index j) -> double& { return H(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto v_ = [&](Index i, Index j) -> double& { return V(static_cast<std::size_t>(i), static_cast<std::size_t>(j)); };
    auto D = [&](Index i) -> double& { return d[static_cast<std::size_t>(i)]; };
    auto E = [&](Index i) -> double& { return e[static_cast<std::size_t>(i)]; };
    Index n = nn - 1;
    const Index low = 0, high = nn - 1;
    double exshift = 0, p = 0, q = 0, r = 0, s = 0, z = 0, t, w, x, y;
    double norm = 0;
    for (Index i = 0; i < nn; ++i)
        for (Index j = std::max<Index>(i - 1, 0); j < nn; ++j) norm += std::fabs(h_(i, j));
    int iteration = 0;
    while (n >= low) {
        Index l = n;
        while (l > low) {
            s = std::fabs(h_(l - 1, l - 1)) + std::fabs(h_(l, l));
            if (s == 0) s = norm;
            if (std::fabs(h_(l, l - 1)) < eps * s) break;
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
            q = p * p + w;
            z = std::sqrt(std::fabs(q));
            h_(n, n) += exshift;
            h_(n - 1, n - 1) += exshift;
            x = h_(n, n);
            if (q >= 0) {
                z = p >= 0 ? p + z : p - z;
                D(n - 1) = x + z;
                D(n) = D(n - 1);
                if (z != 0) D(n) = x - w / z;
                E(n - 1) = 0;
                E(n) = 0;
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
                D(n - 1) = x + p;
                D(n) = x + p;
                E(n - 1) = z;
                E(n) = -z;
            }
            n -= 2;
            iteration = 0;
        } else {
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
            if (++iteration > iterations_per_value) return EigenEnd::NoConvergence;
            // Two consecutive small subdiagonal elements.
            Index m = n - 2;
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
                if (m == l) break;
                if (std::fabs(h_(m, m - 1)) * (std::fabs(q) + std::fabs(r)) <
                    eps * (std::fabs(p) * (std::fabs(h_(m - 1, m - 1)) + std::fabs(z) + std::fabs(h_(m + 1, m + 1)))))
                    break;
                --m;
            }
            for (Index i = m + 2; i <= n; ++i) {
                h_(i, i - 2) = 0;
                if (i > m + 2) h_(i, i - 3) = 0;
            }
            // The double QR step over rows l … n and columns m … n.
            for (Index k = m; k <= n - 1; ++k) {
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
                if (p < 0) s = -s;
                if (s == 0) continue;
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
                for (Index i = 0; i <= std::min(n, k + 3); ++i) {
                    p = x * h_(i, k) + y * h_(i, k + 1);
                    if (notlast) {
                        p += z * h_(i, k + 2);
                        h_(i, k + 2) -= p * r;
                    }
                    h_(i, k) -= p;
                    h_(i, k + 1) -= p * q;
                }
                if (vectors)
                    for (Index i = low; i <= high; ++i) {
                        p = x * v_(i, k) + y * v_(i, k + 1);
                        if (notlast) {
                            p += z * v_(i, k + 2);
                            v_(i, k + 2) -= p * r;
                        }
                        v_(i, k) -= p;
                        v_(i, k + 1) -= p * q;
                    }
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
            h_(n, n) = 1.0;
            for (Index i = n - 1; i >= 0; --i) {
                w = h_(i, i) - p;
                r = 0;
                for (Index j = l; j <= n; ++j) r += h_(i, j) * h_(j, n);
                if (E(i) < 0) {
                    z = w;
                    s = r;
                    continue;
                }
                l = i;
                if (E(i) == 0) {
                    h_(i, n) = w != 0 ? -r / w : -r / (eps * norm);
                } else {
                    x = h_(i, i + 1);
                    y = h_(i + 1, i);
                    q = (D(i) - p) * (D(i) - p) + E(i) * E(i);
                    t = (x * s - z * r) / q;
                    h_(i, n) = t;
                    h_(i + 1, n) = std::fabs(x) > std::fabs(z) ? (-r - w * t) / x : (-s - y * t) / z;
                }
                t = std::fabs(h_(i, n));
                if ((eps * t) * t > 1)
                    for (Index j = i; j <= n; ++j) h_(j, n) /= t;
            }
        } else if (q < 0) {
            Index l = n - 1;
            if (std::fabs(h_(n, n - 1)) > std::fabs(h_(n - 1, n))) {
                h_(n - 1, n - 1) = q / h_(n, n - 1);
                h_(n - 1, n) = -(h_(n, n) - p) / h_(n, n - 1);
            } else {
                const std::complex<double> c = cdiv(0.0, -h_(n - 1, n), h_(n - 1, n - 1) - p, q);
                h_(n - 1, n - 1) = c.real();
                h_(n - 1, n) = c.imag();
            }
            h_(n, n - 1) = 0.0;
            h_(n, n) = 1.0;
            for (Index i = n - 2; i >= 0; --i) {
                double ra = 0, sa = 0;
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
                    const std::complex<double> c = cdiv(-ra, -sa, w, q);
                    h_(i, n - 1) = c.real();
                    h_(i, n) = c.imag();
                } else {
                    x = h_(i, i + 1);
                    y = h_(i + 1, i);
                    double vr = (D(i) - p) * (D(i) - p) + E(i) * E(i) - q * q;
                    const double vi = (D(i) - p) * 2.0 * q;
                    if (vr == 0 && vi == 0)
                        vr = eps * norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(z));
                    const std::complex<double> c = cdiv(x * r - z * ra + q * sa, x * s - z * sa - q * ra, vr, vi);
                    h_(i, n - 1) = c.real();
                    h_(i, n) = c.imag();
                    if (std::fabs(x) > (std::fabs(z) + std::fabs(q))) {
                        h_(i + 1, n - 1) = (-ra - w * h_(i, n - 1) + q * h_(i, n)) / x;
                        h_(i + 1, n) = (-sa - w * h_(i, n) - q * h_(i, n - 1)) / x;
                    } else {
                        const std::complex<double> c2 = cdiv(-r - y * h_(i, n - 1), -s - y * h_(i, n), z, q);
                        h_(i + 1, n - 1) = c2.real();
                        h_(i + 1, n) = c2.imag();
                    }
                }
                t = std::max(std::fabs(h_(i, n - 1)), std::fabs(h_(i, n)));
                if ((eps * t) * t > 1)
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
        if (m > largest * (1 + 1e-12)) {
            largest = m;
            at = i;
        }
    }
    if (norm == 0 || !std::isfinite(norm)) return;
    const std::complex<double> phase = std::conj(v[at]) / (std::abs(v[at]) * norm);
    for (auto& c : v) c *= phase;
    v[at] = std::abs(v[at]);
}

bool is_symmetric(const std::vector<std::vector<double>>& a, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (a[i][j] != a[j][i]) return false;
    return true;
}

}  // namespace

EigenResult eigen_decompose(const std::vector<std::vector<double>>& a, std::size_t n,
                            bool want_vectors, const std::function<bool()>& keep_going) {
    EigenResult out;
    if (n == 0) return out;
    std::vector<double> d(n, 0.0), e(n, 0.0);
    out.symmetric = is_symmetric(a, n);
    if (out.symmetric) {
        Square V(n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) V(i, j) = a[i][j];
        tridiagonalize(V, d, e);
        out.end = tridiagonal_ql(V, d, e, keep_going);
        if (out.end != EigenEnd::Done) return out;
        for (std::size_t k = 0; k < n; ++k) {
            out.values.emplace_back(d[k], 0.0);
            if (!want_vectors) continue;
            ComplexVector v(n);
            for (std::size_t i = 0; i < n; ++i) v[i] = V(i, k);
            normalise(v);
            out.vectors.push_back(std::move(v));
        }
        return out;
    }
    Square H(n), V(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) H(i, j) = a[i][j];
    const std::vector<double> scale = balance(H);
    hessenberg(H, V);
    out.end = schur_qr(H, V, d, e, want_vectors, keep_going);
    if (out.end != EigenEnd::Done) return out;
    for (std::size_t k = 0; k < n; ++k) {
        out.values.emplace_back(d[k], e[k]);
        if (!want_vectors) continue;
        ComplexVector v(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A pair's columns k, k + 1 (e[k] > 0) hold re and im of the first value's vector;
            // the second value's vector is its conjugate.
            if (e[k] > 0) v[i] = {V(i, k), V(i, k + 1)};
            else if (e[k] < 0) v[i] = {V(i, k - 1), -V(i, k)};
            else v[i] = V(i, k);
            v[i] *= scale[i];
        }
        normalise(v);
        out.vectors.push_back(std::move(v));
    }
    return out;
}

bool vectors_defective(const std::vector<ComplexVector>& vectors) {
    const std::size_t n = vectors.size();
    if (n < 2) return false;
    // The real form [[Re, −Im], [Im, Re]] has each singular value of the complex matrix twice.
    const std::size_t m = 2 * n;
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
    if (!svd(real, {side, side}, w, nullptr) || w.empty()) return false;
    const auto [low, high] = std::minmax_element(w.begin(), w.end());
    return *low <= 1e-7 * *high;
}
