// bench/matrix/peak_flops.cpp — the machine's peak rate of double-precision arithmetic on one
// core, as the matrix kernels use it: AVX-512 multiplies and adds kept separate (each sum
// s += x·y a multiply, then an add that waits for it, 24 sums side by side as in the product's
// 8 × 24 kernel), and for comparison plain chains of multiplies and of adds, and fused
// multiply-adds. Prints GFLOP/s of each (a multiply or an add is 8 flops, a fused one 16),
// and the rate at which the core streams a block of memory as large as an n = 1000 matrix
// (8 MB: the third-level cache), read alone and read, changed and written back.
//     taskset -c 11 build-bench/bench/matrix/peak_flops [SECONDS]
#include <immintrin.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

volatile double seed = 1.0;  // unknown to the compiler, so that nothing is folded away

constexpr int sums = 24;

// The sum of every lane, so that the work is used.
__attribute__((target("avx512f"))) double total_of(const __m512d* v, int count) {
    double lanes[8], total = 0;
    for (int i = 0; i < count; ++i) {
        _mm512_storeu_pd(lanes, v[i]);
        for (double lane : lanes) total += lane;
    }
    return total;
}

// s[i] += x · y[i]: a multiply and a separate add per term, 24 independent sums.
__attribute__((target("avx512f"))) double multiply_then_add(long rounds) {
    __m512d x = _mm512_set1_pd(seed);
    const __m512d y = _mm512_set1_pd(seed * 0.5);
    __m512d s[sums];
    for (int i = 0; i < sums; ++i) s[i] = _mm512_set1_pd(seed * i);
    __m512d z[sums];
    for (int i = 0; i < sums; ++i) z[i] = _mm512_add_pd(y, s[i]);
    for (long r = 0; r < rounds; ++r) {
        __asm__ volatile("" : "+v"(x));  // a new factor each round, as the kernel loads one
#pragma GCC unroll 24
        for (int i = 0; i < sums; ++i) s[i] = _mm512_add_pd(s[i], _mm512_mul_pd(x, z[i]));
    }
    return total_of(s, sums);
}

// 12 chains of multiplies and 12 of adds, independent of each other.
__attribute__((target("avx512f"))) double multiplies_and_adds(long rounds) {
    const __m512d c = _mm512_set1_pd(seed), d = _mm512_set1_pd(seed - 1.0);
    __m512d p[12], q[12];
    for (int i = 0; i < 12; ++i) p[i] = q[i] = _mm512_set1_pd(seed + i);
    for (long r = 0; r < rounds; ++r) {
#pragma GCC unroll 12
        for (int i = 0; i < 12; ++i) {
            p[i] = _mm512_mul_pd(p[i], c);
            q[i] = _mm512_add_pd(q[i], d);
        }
    }
    return total_of(p, 12) + total_of(q, 12);
}

// 24 chains of fused multiply-adds.
__attribute__((target("avx512f,fma"))) double fused(long rounds) {
    const __m512d x = _mm512_set1_pd(seed), y = _mm512_set1_pd(seed - 1.0);
    __m512d s[sums];
    for (int i = 0; i < sums; ++i) s[i] = _mm512_set1_pd(seed * i);
    for (long r = 0; r < rounds; ++r) {
#pragma GCC unroll 24
        for (int i = 0; i < sums; ++i) s[i] = _mm512_fmadd_pd(s[i], x, y);
    }
    return total_of(s, sums);
}

// The sum of a block, 32 sums side by side (four vectors), so that the loads set the pace.
__attribute__((target("avx512f"), noipa)) double read_block(const double* p, std::size_t count) {
    __m512d s[4] = {_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd()};
    for (std::size_t k = 0; k < count; k += 32)
        for (int i = 0; i < 4; ++i) s[i] = _mm512_add_pd(s[i], _mm512_loadu_pd(p + k + 8 * i));
    return total_of(s, 4);
}

// p[k] += f·q[k] over a block: the right transformation's row update.
__attribute__((target("avx512f"), noipa)) double update_block(double* p, const double* q, std::size_t count) {
    const __m512d f = _mm512_set1_pd(seed * 1e-9);
    for (std::size_t k = 0; k < count; k += 8)
        _mm512_storeu_pd(p + k, _mm512_add_pd(_mm512_loadu_pd(p + k), _mm512_mul_pd(f, _mm512_loadu_pd(q + k))));
    return p[0];
}

// The best of several timed runs of `rounds` rounds, in GFLOP/s.
template <typename Work>
double rate(Work work, long rounds, double flops_per_round, double seconds) {
    double best = 0, sink = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        const auto start = std::chrono::steady_clock::now();
        sink += work(rounds);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double r = flops_per_round * static_cast<double>(rounds) / took / 1e9;
        if (r > best) best = r;
    } while (std::chrono::steady_clock::now() < end);
    if (sink == 12345.678) std::puts("");
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (!__builtin_cpu_supports("avx512f")) {
        std::puts("no AVX-512 on this processor");
        return 0;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    const long rounds = 2'000'000;
    std::printf("multiply, then a separate add (s += x*y, 24 sums)  %7.1f GFLOP/s\n",
                rate(multiply_then_add, rounds, sums * 16.0, seconds));
    std::printf("independent multiplies and adds (12 chains each)   %7.1f GFLOP/s\n",
                rate(multiplies_and_adds, rounds, 24 * 8.0, seconds));
    std::printf("fused multiply-adds (24 chains)                    %7.1f GFLOP/s\n",
                rate(fused, rounds, sums * 16.0, seconds));
    constexpr std::size_t count = 1000 * 1000;  // 8 MB
    std::vector<double> block(count, 1.0), other(count, 1.0);
    // rate() counts "flops" per round: here bytes per pass, so its figure is GB/s.
    std::printf("read 8 MB                                          %7.1f GB/s\n",
                rate([&](long passes) {
                    double s = 0;
                    for (long r = 0; r < passes; ++r) s += read_block(block.data(), count);
                    return s;
                }, 20, count * 8.0, seconds));
    std::printf("p += f*q over 8 MB each (p read and written)       %7.1f GB/s of p\n",
                rate([&](long passes) {
                    double s = 0;
                    for (long r = 0; r < passes; ++r) s += update_block(block.data(), other.data(), count);
                    return s;
                }, 20, count * 8.0, seconds));
    return 0;
}
