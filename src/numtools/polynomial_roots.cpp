// numtools/polynomial_roots.cpp — the companion matrix, its eigenvalues, Newton's polish.
#include "numtools/polynomial_roots.h"

#include <cmath>

namespace {

// p(z) and p'(z) by Horner's rule.
void evaluate(const std::vector<double>& c, std::complex<double> z, std::complex<double>& p,
              std::complex<double>& dp) {
    p = c[0];
    dp = 0;
    for (std::size_t i = 1; i < c.size(); ++i) {
        dp = dp * z + p;
        p = p * z + c[i];
    }
}

// Newton steps kept while they make |p| smaller, at most a few.
std::complex<double> polish(const std::vector<double>& c, std::complex<double> z) {
    std::complex<double> p, dp;
    evaluate(c, z, p, dp);
    for (int step = 0; step < 8 && std::abs(p) != 0; ++step) {
        if (std::abs(dp) == 0) break;
        const std::complex<double> next = z - p / dp;
        std::complex<double> pn, dpn;
        evaluate(c, next, pn, dpn);
        if (!(std::abs(pn) < std::abs(p))) break;
        z = next;
        p = pn;
        dp = dpn;
    }
    return z;
}

}  // namespace

PolynomialRoots polynomial_roots(const std::vector<double>& coefficients,
                                 const std::function<bool()>& keep_going) {
    PolynomialRoots out;
    std::size_t first = 0, end = coefficients.size();
    while (first < end && coefficients[first] == 0) ++first;
    if (first == end) {
        out.end = RootsEnd::AllZero;
        return out;
    }
    std::size_t zeros = 0;
    while (end - 1 > first && coefficients[end - 1] == 0) {
        --end;
        ++zeros;
    }
    const std::vector<double> c(coefficients.begin() + static_cast<std::ptrdiff_t>(first),
                                coefficients.begin() + static_cast<std::ptrdiff_t>(end));
    const std::size_t degree = c.size() - 1;
    if (degree > 0) {
        // The companion matrix: first row −c[1..n]/c[0], ones below the diagonal.
        std::vector<std::vector<double>> companion(degree, std::vector<double>(degree, 0.0));
        for (std::size_t j = 0; j < degree; ++j) companion[0][j] = -c[j + 1] / c[0];
        for (std::size_t i = 1; i < degree; ++i) companion[i][i - 1] = 1;
        EigenResult e = eigen_decompose(companion, degree, false, keep_going);
        if (e.end != EigenEnd::Done) {
            out.end = e.end == EigenEnd::Stopped ? RootsEnd::Stopped : RootsEnd::NoConvergence;
            return out;
        }
        // Real roots and the upper member of each pair are polished; the lower one stays
        // the conjugate of its partner.
        for (std::size_t k = 0; k < degree; ++k) {
            const std::complex<double> z = e.values[k];
            if (z.imag() < 0) continue;
            std::complex<double> polished = polish(c, z);
            if (z.imag() == 0) polished.imag(0);
            out.roots.push_back(polished);
            if (z.imag() > 0) out.roots.push_back(std::conj(polished));
        }
    }
    out.roots.insert(out.roots.end(), zeros, std::complex<double>(0, 0));
    return out;
}
