// bench/matrix/matrix_bench.cpp — determinant, inverse, SVD (values only and with V) and the
// product at n = 100 and n = 255 on random diagonally dominant matrices, so that elimination
// without row exchanges runs to the end. Every iteration works on a fresh copy of the input,
// as LAPACK through numpy does; the copy is part of the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "matrix/matrix_algorithms.h"

namespace {

// Times the matrix library's routines, with one hand-written inversion beside them, on inputs made
// once per benchmark from a fixed seed, so repeated runs of one build work on the same numbers.
// The size reaches each benchmark through state.range(0), and the registrations at the end run 255
// and 500. Determinant, inversion and SVD work in place on a copy made inside the timed loop; the
// product only reads its operands and writes into one reused result. DoNotOptimize and
// ClobberMemory keep the compiler from dropping work whose result nobody reads.
MatrixData dominant(std::size_t n, std::size_t columns, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    MatrixData a(n, MatrixRow(columns, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        // Only the first n columns get random values; further columns stay 0.0, which leaves an
        // inversion its right half.
        for (std::size_t j = 0; j < n; ++j) a[i][j] = value(random);
        // Moving the diagonal away from zero by n, with its sign kept, makes each row strictly
        // dominant: at n = 255 a drawn -0.3 becomes -255.3, while the other 254 elements add up to
        // at most 254 in magnitude.
        a[i][i] += a[i][i] < 0 ? -double(n) : double(n);
    }
    return a;
}

void determinant_bench(benchmark::State& state) {
    const auto n = static_cast<std::uint16_t>(state.range(0));
    const MatrixData input = dominant(n, n, 1);
    for (auto _ : state) {
        MatrixData a = input;
        benchmark::DoNotOptimize(determinant(a, n));
    }
}

void inverse_bench(benchmark::State& state) {
    const auto n = static_cast<std::uint16_t>(state.range(0));
    const MatrixData input = dominant(n, 2 * n, 2);  // rows already hold 2n doubles
    for (auto _ : state) {
        MatrixData a = input;
        benchmark::DoNotOptimize(invert(a, n));
        benchmark::ClobberMemory();
    }
}

// The Gauss–Jordan loops written plainly (whole rows, indexed access), for comparison.
void plain_inverse_bench(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    // Same seed and shape as in inverse_bench, so both invert the same matrix.
    const MatrixData input = dominant(n, 2 * n, 2);
    for (auto _ : state) {
        MatrixData a = input;
        // The right half starts as the identity, the comparison converting to 1.0 or 0.0, and ends
        // up holding the inverse.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) a[i][n + j] = i == j;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                // Without this skip the pivot row would be subtracted from itself and become zero.
                if (j == i) continue;
                // The factor is taken before the inner loop, which overwrites a[j][i] when k
                // reaches i.
                const double m = a[j][i] / a[i][i];
                for (std::size_t k = 0; k < 2 * n; ++k) a[j][k] -= m * a[i][k];
            }
        for (std::size_t j = 0; j < n; ++j) {
            // A copy is needed because a[j][j] turns into 1 at k = j, and the later columns would
            // then be divided by 1.
            const double d = a[j][j];
            for (std::size_t k = 0; k < 2 * n; ++k) a[j][k] /= d;
        }
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
}

void svd_values_bench(benchmark::State& state) {
    const auto n = static_cast<std::uint16_t>(state.range(0));
    const MatrixData input = dominant(n, n, 3);
    std::vector<double> w(n);
    for (auto _ : state) {
        MatrixData a = input;
        benchmark::DoNotOptimize(svd(a, {n, n}, w, nullptr));
        benchmark::ClobberMemory();
    }
}

void svd_vectors_bench(benchmark::State& state) {
    const auto n = static_cast<std::uint16_t>(state.range(0));
    const MatrixData input = dominant(n, n, 3);
    std::vector<double> w(n);
    MatrixData v(n, MatrixRow(n));
    for (auto _ : state) {
        MatrixData a = input;
        benchmark::DoNotOptimize(svd(a, {n, n}, w, &v));
        benchmark::ClobberMemory();
    }
}

void product_bench(benchmark::State& state) {
    const auto n = static_cast<std::uint16_t>(state.range(0));
    const MatrixData a = dominant(n, n, 4), b = dominant(n, n, 5);
    // The result gets its shape before the loop, so allocating it is not timed.
    MatrixData c(n, MatrixRow(n));
    for (auto _ : state) {
        matrix_product(a, b, c, {n, n, n});
        benchmark::DoNotOptimize(c.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(determinant_bench)->Arg(255)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(inverse_bench)->Arg(255)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_inverse_bench)->Arg(255)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(svd_values_bench)->Arg(255)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(svd_vectors_bench)->Arg(255)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(product_bench)->Arg(255)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
