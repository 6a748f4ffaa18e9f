// advcalc/linear_elimination.cpp — the Gauss–Jordan solver of the fitting and the linear
// systems programs.
#include "advcalc/linear_elimination.h"

#include <cmath>
#include <utility>

#include "matrix/matrix_algorithms.h"

namespace {

// False when the pivot is small and no row beneath can replace it.
bool exchange_small_pivot(MatrixData& a, std::size_t i, std::size_t n) {
    if (std::fabs(a[i][i]) >= PIVOT_EPSILON) return true;
    for (std::size_t row = i + 1; row < n; ++row) {
        if (std::fabs(a[row][i]) < PIVOT_EPSILON) continue;
        std::swap(a[i], a[row]);
        return true;
    }
    return false;
}

}  // namespace

bool solve_augmented(MatrixData& a, std::uint16_t n, bool exchange) {
    const std::size_t width = static_cast<std::size_t>(n) + 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (exchange && !exchange_small_pivot(a, i, n)) return false;
        const MatrixRow& pivot = a[i];
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            MatrixRow& row = a[j];
            const double factor = row[i] / pivot[i];
            for (std::size_t k = 0; k < width; ++k) row[k] -= factor * pivot[k];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        MatrixRow& row = a[i];
        const double diagonal = row[i];
        for (std::size_t k = 0; k < width; ++k) row[k] /= diagonal;
    }
    return true;
}
