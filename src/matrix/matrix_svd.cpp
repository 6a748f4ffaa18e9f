// matrix/matrix_svd.cpp — the Golub–Reinsch singular value decomposition (Householder
// bidiagonalisation, accumulation of the transformations, implicitly shifted QR) and the rank
// built on it.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "matrix/block_stop.h"
#include "matrix/matrix_algorithms.h"
#include "matrix/vector_paths.h"
#include "shell/output.h"

namespace {

constexpr int max_qr_iterations = 30;

// |a| > |b| ? |a|·√(1 + (|b|/|a|)²) : (|b| = 0 ? 0 : |b|·√(1 + (|a|/|b|)²)), both orders written
// as one expression of the larger and the smaller (the same operations; the sweeps, which call
// it twice a step, ran a few percent faster so).
double hypotenuse(double a, double b) {
    const double abs_a = std::fabs(a), abs_b = std::fabs(b);
    const bool a_larger = abs_a > abs_b;
    const double large = a_larger ? abs_a : abs_b, small = a_larger ? abs_b : abs_a;
    const double q = small / large;
    const double h = large * std::sqrt(1.0 + q * q);
    return !a_larger && abs_b == 0.0 ? 0.0 : h;
}

double with_sign_of(double magnitude, double sign) {
    return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// to[k] += f × from[k] for k in [first, last).
TARVEX_VECTOR_LOOP(add_multiple_loop,
                   (double* __restrict to, const double* __restrict from, double f, std::size_t first,
                    std::size_t last),
                   (to, from, f, first, last),
                   for (std::size_t k = first; k < last; ++k) to[k] += f * from[k];)

#if defined(__x86_64__) && defined(__GNUC__)
// The same with AVX-512, every store within one cache line of `to`: a part of a vector under a
// mask up to the first line boundary, whole lines, and a part under a mask at the end. A
// store or load across two lines costs two.
__attribute__((target("avx512f"))) void add_multiple_aligned(double* __restrict to, const double* __restrict from,
                                                            double f, std::size_t first, std::size_t last) {
    const __m512d factor = _mm512_set1_pd(f);
    std::size_t k = first;
    const std::size_t offset = (reinterpret_cast<std::uintptr_t>(to + k) / sizeof(double)) % 8;
    if (offset != 0 && k < last) {
        const std::size_t head = std::min<std::size_t>(8 - offset, last - k);
        const __mmask8 mask = static_cast<__mmask8>((1u << head) - 1);
        const __m512d x = _mm512_maskz_loadu_pd(mask, to + k), y = _mm512_maskz_loadu_pd(mask, from + k);
        _mm512_mask_storeu_pd(to + k, mask, _mm512_add_pd(x, _mm512_mul_pd(factor, y)));
        k += head;
    }
    for (; k + 8 <= last; k += 8)
        _mm512_store_pd(to + k, _mm512_add_pd(_mm512_load_pd(to + k), _mm512_mul_pd(factor, _mm512_loadu_pd(from + k))));
    if (k < last) {
        const __mmask8 mask = static_cast<__mmask8>((1u << (last - k)) - 1);
        const __m512d x = _mm512_maskz_loadu_pd(mask, to + k), y = _mm512_maskz_loadu_pd(mask, from + k);
        _mm512_mask_storeu_pd(to + k, mask, _mm512_add_pd(x, _mm512_mul_pd(factor, y)));
    }
}
#endif

void add_multiple(double* to, const double* from, double f, std::size_t first, std::size_t last) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (vector_level() == 2) return add_multiple_aligned(to, from, f, first, last);
#endif
    add_multiple_loop(to, from, f, first, last);
}

// sums[c] = Σ f[k]·rows[k][c] over k in [k0, k1), from +0 in k order, for c in [c0, c1):
// four rows to a pass, so that each sum is loaded and stored once for four terms.
TARVEX_VECTOR_LOOP(gather_sums,
                   (double* __restrict sums, double* const* rows, const double* f, std::size_t k0,
                    std::size_t k1, std::size_t c0, std::size_t c1),
                   (sums, rows, f, k0, k1, c0, c1),
                   for (std::size_t c = c0; c < c1; ++c) sums[c] = 0.0;
                   std::size_t k = k0;
                   for (; k + 4 <= k1; k += 4) {
                       const double* __restrict r0 = rows[k];
                       const double* __restrict r1 = rows[k + 1];
                       const double* __restrict r2 = rows[k + 2];
                       const double* __restrict r3 = rows[k + 3];
                       const double f0 = f[k], f1 = f[k + 1], f2 = f[k + 2], f3 = f[k + 3];
                       for (std::size_t c = c0; c < c1; ++c) {
                           double x = sums[c];
                           x += f0 * r0[c];
                           x += f1 * r1[c];
                           x += f2 * r2[c];
                           x += f3 * r3[c];
                           sums[c] = x;
                       }
                   }
                   for (; k < k1; ++k) {
                       const double* __restrict r = rows[k];
                       const double fk = f[k];
                       for (std::size_t c = c0; c < c1; ++c) sums[c] += fk * r[c];
                   })

// to[k] += from[k] × f: the same with the factors the other way round, as the steps write it.
TARVEX_VECTOR_LOOP(add_scaled,
                   (double* __restrict to, const double* __restrict from, double f, std::size_t first,
                    std::size_t last),
                   (to, from, f, first, last),
                   for (std::size_t k = first; k < last; ++k) to[k] += from[k] * f;)

// The QR rotations of U and V, kept in their order and applied afterwards. They follow from
// the bidiagonal alone, never from U or V, so each factor can take them in stripes of
// stripe_rows rows: a stripe is copied column by column into a panel that stays in cache,
// every rotation runs across its rows, and each element still receives its rotations one
// after the other as the algorithm makes them.
constexpr std::size_t stripe_rows = 32;
constexpr std::size_t default_rotation_batch = std::size_t{1} << 19;
std::size_t rotation_batch = default_rotation_batch;  // rotations kept before applying them

struct RotationRun {
    enum Kind : unsigned char { Chain, Fan, Negate };
    Kind kind;
    std::size_t first;   // Chain: columns first + t and first + t + 1; Fan, Negate: column first
    std::size_t second;  // Fan: columns first and second + t
    std::size_t count;   // rotations
    std::size_t offset;  // their c and s in RotationLog::cs
};

struct RotationLog {
    std::vector<RotationRun> runs;
    std::vector<double> cs;  // c, s of every rotation, in order

    void start(RotationRun::Kind kind, std::size_t first, std::size_t second = 0) {
        runs.push_back({kind, first, second, 0, cs.size()});
    }
    // The last `count` rotations taken back.
    void drop_last(std::size_t count) {
        cs.resize(cs.size() - 2 * count);
        runs.back().count -= count;
    }
    // Room for `count` rotations of the last run, filled in order through the pointer: the
    // sweep that makes them then calls nothing (a call would push its values out of registers).
    double* extend(std::size_t count) {
        const std::size_t at = cs.size();
        cs.resize(at + 2 * count);
        runs.back().count += count;
        return cs.data() + at;
    }
    // Room made once for what a batch holds, so that the log never moves while it grows.
    void reserve(std::size_t rotations) {
        cs.reserve(2 * rotations);
    }
    void clear() {
        runs.clear();
        cs.clear();
    }
    std::size_t rotations() const { return cs.size() / 2; }
};

// One column of a panel: stripe_rows doubles, as four groups of eight.
typedef double Lanes __attribute__((vector_size(64)));
typedef double LanesInMemory __attribute__((vector_size(64), aligned(8)));
struct Column {
    Lanes part[stripe_rows / 8];
};

[[gnu::always_inline]] inline Column load_column(const double* from) {
    Column x;
    for (std::size_t g = 0; g < stripe_rows / 8; ++g) x.part[g] = *reinterpret_cast<const LanesInMemory*>(from + 8 * g);
    return x;
}
[[gnu::always_inline]] inline void store_column(double* to, const Column& x) {
    for (std::size_t g = 0; g < stripe_rows / 8; ++g) *reinterpret_cast<LanesInMemory*>(to + 8 * g) = x.part[g];
}

// (x, y) ← (x·c + y·s, y·c − x·s), lane by lane.
[[gnu::always_inline]] inline void rotate_pair(Column& x, Column& y, double c, double s) {
    for (std::size_t g = 0; g < stripe_rows / 8; ++g) {
        const Lanes p = x.part[g], q = y.part[g];
        x.part[g] = p * c + q * s;
        y.part[g] = q * c - p * s;
    }
}

// Consecutive chains and negations go over a panel wave_runs at a time, as a pipeline that
// takes each column in once and gives it out once. Every run holds one column: at each time it
// takes in the next column, rotates it with the one it holds where its rotations reach them,
// passes the one it held to the next run and keeps the other. So a column meets the runs in
// their order, each run's rotations in column order, and stays in registers in between. A fan
// (all its rotations share one column) goes alone.
constexpr std::size_t wave_runs = 4;

[[gnu::always_inline]] inline void apply_fan(double* panel, const RotationRun& run, const double* cs) {
    double* first = panel + run.first * stripe_rows;
    double* other = panel + run.second * stripe_rows;
    Column x = load_column(first);
    for (std::size_t t = 0; t < run.count; ++t) {
        Column y = load_column(other + t * stripe_rows);
        rotate_pair(x, y, cs[2 * t], cs[2 * t + 1]);
        store_column(other + t * stripe_rows, y);
    }
    store_column(first, x);
}

// The runs [r0, r0 + count) of the log, none of them a fan, over one panel.
template <std::size_t count>
[[gnu::always_inline]] inline void apply_wave(double* panel, const RotationLog& log, std::size_t r0) {
    const RotationRun* runs = log.runs.data() + r0;
    // Columns [low, high] are the ones the runs touch.
    std::size_t low = SIZE_MAX, high = 0;
    for (std::size_t c = 0; c < count; ++c) {
        low = std::min(low, runs[c].first);
        high = std::max(high, runs[c].first + (runs[c].kind == RotationRun::Chain ? runs[c].count : 0));
    }
    Column held[count] = {};
    // At time `time` run c holds column time − c − 1 and takes in column time − c.
    for (std::size_t time = low; time <= high + count; ++time) {
        Column v{};
        if (time <= high) v = load_column(panel + time * stripe_rows);
#pragma GCC unroll 8
        for (std::size_t c = 0; c < count; ++c) {
            const RotationRun& run = runs[c];
            const std::size_t j = time - c - 1;  // the column run c holds (wraps below 0: none)
            if (run.kind == RotationRun::Chain) {
                const std::size_t t = j - run.first;
                if (j >= run.first && t < run.count) {
                    const double* cs = log.cs.data() + run.offset + 2 * t;
                    rotate_pair(held[c], v, cs[0], cs[1]);
                }
            } else if (j == run.first) {
                for (std::size_t g = 0; g < stripe_rows / 8; ++g) held[c].part[g] = -held[c].part[g];
            }
            const Column out = held[c];
            held[c] = v;
            v = out;
        }
        // v is column time − count, as every run left it.
        if (time >= low + count) store_column(panel + (time - count) * stripe_rows, v);
    }
}

// Every run of the log over one panel (column c at panel + c·stripe_rows).
TARVEX_VECTOR_LOOP(rotate_panel, (double* panel, const RotationLog& log), (panel, log),
                   std::size_t r = 0;
                   while (r < log.runs.size()) {
                       const RotationRun& run = log.runs[r];
                       if (run.kind == RotationRun::Fan) {
                           apply_fan(panel, run, log.cs.data() + run.offset);
                           ++r;
                           continue;
                       }
                       std::size_t last = r + 1;
                       while (last < log.runs.size() && last - r < wave_runs &&
                              log.runs[last].kind != RotationRun::Fan)
                           ++last;
                       switch (last - r) {
                       case 4: apply_wave<4>(panel, log, r); break;
                       case 3: apply_wave<3>(panel, log, r); break;
                       case 2: apply_wave<2>(panel, log, r); break;
                       default: apply_wave<1>(panel, log, r); break;
                       }
                       r = last;
                   })

// The log over the rows × columns factor, a stripe at a time; the log is emptied. The panel
// starts on a cache line, so that none of its columns' vectors spans two.
void apply_rotations(RotationLog& log, const std::vector<double*>& rows, std::size_t columns,
                     std::vector<double>& room) {
    if (log.runs.empty()) return;
    constexpr std::size_t line = 64 / sizeof(double);
    room.resize(columns * stripe_rows + line);
    const std::size_t skip = (line - reinterpret_cast<std::uintptr_t>(room.data()) / sizeof(double) % line) % line;
    double* panel = room.data() + skip;
    for (std::size_t r0 = 0; r0 < rows.size(); r0 += stripe_rows) {
        const std::size_t height = std::min(stripe_rows, rows.size() - r0);
        if (height < stripe_rows) std::fill(panel, panel + columns * stripe_rows, 0.0);
        const double* const* from = rows.data() + r0;
        for (std::size_t c = 0; c < columns; ++c)
            for (std::size_t r = 0; r < height; ++r) panel[c * stripe_rows + r] = from[r][c];
        rotate_panel(panel, log);
        double* const* to = rows.data() + r0;
        for (std::size_t c = 0; c < columns; ++c)
            for (std::size_t r = 0; r < height; ++r) to[r][c] = panel[c * stripe_rows + r];
    }
    log.clear();
}

// Row dot products d[r] = Σ rows[r][k]·x[k] over k in [first, last), each from +0 in k order.
// The products of 8 rows (4 with AVX2) and 8 (4) consecutive k are formed side by side and
// transposed, so that one vector holds one k's products of all the rows and each row's sum
// takes them one k after the other. Two groups of rows run together to hide the adds' latency.
#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12's AVX-512 shuffle intrinsics start from an undefined vector it then warns about.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// With `sums` given, each row first takes the left transformation in the same pass,
// rows[r][k] += sums[k]·f[r], and its dot product is that of the updated row.
template <int groups>
__attribute__((target("avx512f"))) void row_dots_avx512(double* const* rows, const double* x, std::size_t first,
                                                        std::size_t last, double* d, const double* sums = nullptr,
                                                        const double* f = nullptr) {
    __m512d sum[groups];
    for (int g = 0; g < groups; ++g) sum[g] = _mm512_setzero_pd();
    // When every row and x lie alike towards cache lines, the first vector starts on the line
    // that holds column `first`, its lanes before `first` masked off (they add +0 to the +0
    // each sum starts from), and every later vector is one line.
    std::size_t k = first;
    __mmask8 lanes = 0xFF;
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(x + first) / sizeof(double) % 8;
    bool alike = offset != 0 && offset <= first && first - offset + 8 <= last;
    for (int i = 0; i < 8 * groups && alike; ++i)
        alike = reinterpret_cast<std::uintptr_t>(rows[i] + first) / sizeof(double) % 8 == offset;
    if (alike) {
        k = first - offset;
        lanes = static_cast<__mmask8>(0xFF << offset);
    }
    for (; k + 8 <= last; k += 8) {
        const __m512d y = _mm512_maskz_loadu_pd(lanes, x + k);
        const __m512d left = sums ? _mm512_maskz_loadu_pd(lanes, sums + k) : _mm512_setzero_pd();
        for (int g = 0; g < groups; ++g) {
            double* const* r = rows + 8 * g;
            __m512d p[8];
            for (int i = 0; i < 8; ++i) {
                __m512d row = _mm512_maskz_loadu_pd(lanes, r[i] + k);
                if (sums) {
                    row = _mm512_add_pd(row, _mm512_mul_pd(left, _mm512_set1_pd(f[8 * g + i])));
                    _mm512_mask_storeu_pd(r[i] + k, lanes, row);
                }
                p[i] = _mm512_mul_pd(row, y);
            }
            __m512d lo[4], hi[4];
            for (int i = 0; i < 4; ++i) {
                lo[i] = _mm512_unpacklo_pd(p[2 * i], p[2 * i + 1]);
                hi[i] = _mm512_unpackhi_pd(p[2 * i], p[2 * i + 1]);
            }
            // lo[i] holds k + 0, 2, 4, 6 of rows 2i, 2i + 1; hi[i] k + 1, 3, 5, 7.
            const __m512d l0 = _mm512_shuffle_f64x2(lo[0], lo[1], 0x88), l1 = _mm512_shuffle_f64x2(lo[0], lo[1], 0xDD);
            const __m512d l2 = _mm512_shuffle_f64x2(lo[2], lo[3], 0x88), l3 = _mm512_shuffle_f64x2(lo[2], lo[3], 0xDD);
            const __m512d h0 = _mm512_shuffle_f64x2(hi[0], hi[1], 0x88), h1 = _mm512_shuffle_f64x2(hi[0], hi[1], 0xDD);
            const __m512d h2 = _mm512_shuffle_f64x2(hi[2], hi[3], 0x88), h3 = _mm512_shuffle_f64x2(hi[2], hi[3], 0xDD);
            __m512d s = sum[g];
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(l0, l2, 0x88));  // k + 0
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(h0, h2, 0x88));  // k + 1
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(l1, l3, 0x88));  // k + 2
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(h1, h3, 0x88));  // k + 3
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(l0, l2, 0xDD));  // k + 4
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(h0, h2, 0xDD));  // k + 5
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(l1, l3, 0xDD));  // k + 6
            s = _mm512_add_pd(s, _mm512_shuffle_f64x2(h1, h3, 0xDD));  // k + 7
            sum[g] = s;
        }
        lanes = 0xFF;
    }
    for (int g = 0; g < groups; ++g) _mm512_storeu_pd(d + 8 * g, sum[g]);
    for (int r = 0; r < 8 * groups; ++r)
        for (std::size_t t = k; t < last; ++t) {
            if (sums) rows[r][t] += sums[t] * f[r];
            d[r] += rows[r][t] * x[t];
        }
}

template <int groups>
__attribute__((target("avx2"))) void row_dots_avx2(double* const* rows, const double* x, std::size_t first,
                                                   std::size_t last, double* d) {
    __m256d sum[groups];
    for (int g = 0; g < groups; ++g) sum[g] = _mm256_setzero_pd();
    std::size_t k = first;
    for (; k + 4 <= last; k += 4) {
        const __m256d y = _mm256_loadu_pd(x + k);
        for (int g = 0; g < groups; ++g) {
            double* const* r = rows + 4 * g;
            const __m256d p0 = _mm256_mul_pd(_mm256_loadu_pd(r[0] + k), y);
            const __m256d p1 = _mm256_mul_pd(_mm256_loadu_pd(r[1] + k), y);
            const __m256d p2 = _mm256_mul_pd(_mm256_loadu_pd(r[2] + k), y);
            const __m256d p3 = _mm256_mul_pd(_mm256_loadu_pd(r[3] + k), y);
            const __m256d a0 = _mm256_unpacklo_pd(p0, p1), a1 = _mm256_unpackhi_pd(p0, p1);
            const __m256d a2 = _mm256_unpacklo_pd(p2, p3), a3 = _mm256_unpackhi_pd(p2, p3);
            __m256d s = sum[g];
            s = _mm256_add_pd(s, _mm256_permute2f128_pd(a0, a2, 0x20));  // k + 0
            s = _mm256_add_pd(s, _mm256_permute2f128_pd(a1, a3, 0x20));  // k + 1
            s = _mm256_add_pd(s, _mm256_permute2f128_pd(a0, a2, 0x31));  // k + 2
            s = _mm256_add_pd(s, _mm256_permute2f128_pd(a1, a3, 0x31));  // k + 3
            sum[g] = s;
        }
    }
    for (int g = 0; g < groups; ++g) _mm256_storeu_pd(d + 4 * g, sum[g]);
    for (int r = 0; r < 4 * groups; ++r)
        for (std::size_t t = k; t < last; ++t) d[r] += rows[r][t] * x[t];
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// The four-row form for machines without the vector forms: four sums side by side.
void row_dots_four(double* const* rows, const double* x, std::size_t first, std::size_t last, double* d) {
    double *r0 = rows[0], *r1 = rows[1], *r2 = rows[2], *r3 = rows[3];
    double d0 = 0.0, d1 = 0.0, d2 = 0.0, d3 = 0.0;
    for (std::size_t k = first; k < last; ++k) {
        const double y = x[k];
        d0 += r0[k] * y;
        d1 += r1[k] * y;
        d2 += r2[k] * y;
        d3 += r3[k] * y;
    }
    d[0] = d0, d[1] = d1, d[2] = d2, d[3] = d3;
}

double row_dot(const double* row, const double* x, std::size_t first, std::size_t last) {
    double dot = 0.0;
    for (std::size_t k = first; k < last; ++k) dot += row[k] * x[k];
    return dot;
}

// The dots of `count` rows (16, 8, 4 or 1) by the widest form that takes them.
void row_dots(double* const* rows, std::size_t count, const double* x, std::size_t first, std::size_t last,
              double* d) {
#if defined(__x86_64__) && defined(__GNUC__)
    const int level = vector_level();
    if (level == 2 && count == 16) return row_dots_avx512<2>(rows, x, first, last, d);
    if (level == 2 && count == 8) return row_dots_avx512<1>(rows, x, first, last, d);
    if (level == 1 && count == 8) return row_dots_avx2<2>(rows, x, first, last, d);
#endif
    if (count == 4) return row_dots_four(rows, x, first, last, d);
    for (std::size_t r = 0; r < count; ++r) d[r] = row_dot(rows[r], x, first, last);
}

// The largest block of rows the processor's row dots take at once.
std::size_t row_block() {
#if defined(__x86_64__) && defined(__GNUC__)
    const int level = vector_level();
    if (level == 2) return 16;
    if (level == 1) return 8;
#endif
    return 4;
}

// Working state of one decomposition of an m × n matrix, m ≥ n.
//
// The arithmetic is the published algorithm's, operation for operation. Only the memory walk
// differs: the column sums of the Householder steps are gathered row by row into one vector of
// partial sums, row dot products run for several rows side by side (each sum still adds its
// terms in the same order), the accumulations of U and V run in column panels, and the QR
// rotations are logged and applied to U and V in stripes of rows.
struct Decomposition {
    std::size_t m, n;
    std::vector<double*> a;  // rows of A (becomes U)
    double* w;
    std::vector<double*> v;  // rows of V; empty when only the values are wanted
    double* rv1;             // the superdiagonal, n places
    double* sums;            // partial sums of the column steps, n places
    double* column;          // a column of A, m places
    double* next;            // the next column of A, m places
    double anorm = 0.0;

    bool with_vectors() const { return !v.empty(); }

    void bidiagonalise();
    void accumulate_right();
    void accumulate_left();
    void diagonalise() { with_vectors() ? diagonalise<true>() : diagonalise<false>(); }
    // The sweeps compiled apart for the values alone, which log nothing.
    template <bool vectors>
    void diagonalise();
};

// Each row below the step's own takes the left transformation and then, while it is still in
// cache, the right one: the right transformation of a row reads only that row and row i,
// which is complete by then.
//
// Column i is read from `next`, where each row left it when the previous step had it in cache,
// and scaled into `column`; its final values go back to A as each row takes its update.
void Decomposition::bidiagonalise() {
    double g = 0.0, scale = 0.0;
    for (std::size_t k = 0; k < m; ++k) next[k] = a[k][0];
    for (std::size_t i = 0; i < n; ++i) {
        if (program_ending()) return;
        const std::size_t l = i + 1;
        rv1[i] = scale * g;
        g = scale = 0.0;
        double s = 0.0;
        // Left transformation: column i, rows i … m − 1 (m ≥ n, so always present).
        for (std::size_t k = i; k < m; ++k) scale += std::fabs(next[k]);
        const double left_scale = scale;
        const bool left = scale != 0.0;
        if (left) {
            for (std::size_t k = i; k < m; ++k) column[k] = next[k] / scale;
            for (std::size_t k = i; k < m; ++k) s += column[k] * column[k];
            double f = column[i];
            g = -with_sign_of(std::sqrt(s), f);
            const double h = f * g - s;
            column[i] = f - g;
            // s_j = Σ_k column[k]·a[k][j] for every j ≥ l, gathered row by row.
            gather_sums(sums, a.data(), column, i, m, l, n);
            for (std::size_t j = l; j < n; ++j) sums[j] = sums[j] / h;
        }
        auto left_update = [&](std::size_t k) {
            add_scaled(a[k], sums, column[k], l, n);
            a[k][i] = column[k] * left_scale;
        };
        if (left) left_update(i);
        w[i] = scale * g;
        g = s = scale = 0.0;
        // Right transformation: row i, columns l … n − 1.
        bool right = false;
        double* row_i = a[i];
        if (i + 1 != n) {
            for (std::size_t k = l; k < n; ++k) scale += std::fabs(row_i[k]);
            if (scale != 0.0) {
                right = true;
                for (std::size_t k = l; k < n; ++k) {
                    row_i[k] /= scale;
                    s += row_i[k] * row_i[k];
                }
                double f = row_i[l];
                g = -with_sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                row_i[l] = f - g;
                for (std::size_t k = l; k < n; ++k) rv1[k] = row_i[k] / h;
            }
        }
        // Rows l … m − 1, a block at a time.
        const std::size_t block = row_block();
        double d[16];
        for (std::size_t j = l; j < m;) {
            // The last rows in the largest smaller block the row dots take (8, 4), so that
            // their sums still run side by side; a single row's sum is a chain of adds.
            std::size_t count = 1;
            for (const std::size_t size : {block, std::size_t{8}, std::size_t{4}})
                if (size <= block && j + size <= m) {
                    count = size;
                    break;
                }
            if (left && right && count == 16 && vector_level() == 2) {
                // Both transformations' first passes in one (column i is not among l … n − 1).
                row_dots_avx512<2>(a.data() + j, row_i, l, n, d, sums, column + j);
                for (std::size_t r = 0; r < count; ++r) a[j + r][i] = column[j + r] * left_scale;
                for (std::size_t r = 0; r < count; ++r) add_multiple(a[j + r], rv1, d[r], l, n);
            } else {
                if (left)
                    for (std::size_t r = 0; r < count; ++r) left_update(j + r);
                if (right) {
                    row_dots(a.data() + j, count, row_i, l, n, d);
                    for (std::size_t r = 0; r < count; ++r) add_multiple(a[j + r], rv1, d[r], l, n);
                }
            }
            if (l < n)
                for (std::size_t r = 0; r < count; ++r) next[j + r] = a[j + r][l];
            j += count;
        }
        if (right)
            for (std::size_t k = l; k < n; ++k) row_i[k] *= scale;
        const double size = std::fabs(w[i]) + std::fabs(rv1[i]);
        anorm = anorm > size ? anorm : size;
    }
}

// A column of U or V takes, step after step, a multiple of a Householder vector fixed by the
// bidiagonalisation, and that multiple (a sum down the column itself) involves no other
// column of the factor. So the steps run on panels of panel_columns columns, each panel
// taking all of its steps while it stays in cache, every element still in step order and
// every sum in row order.
constexpr std::size_t panel_columns = stripe_rows;  // a panel row is one Column

// sums[c] = Σ f[k]·rows[k][c] over k in [k0, k1), from +0, in k order, for c in [c0, c1).
TARVEX_VECTOR_LOOP(column_sums,
                   (double* __restrict sums, double* const* rows, const double* f, std::size_t k0,
                    std::size_t k1, std::size_t c0, std::size_t c1),
                   (sums, rows, f, k0, k1, c0, c1),
                   for (std::size_t c = c0; c < c1; ++c) sums[c] = 0.0;
                   for (std::size_t k = k0; k < k1; ++k) {
                       const double* __restrict r = rows[k];
                       const double fk = f[k];
                       for (std::size_t c = c0; c < c1; ++c) sums[c] += fk * r[c];
                   })

// rows[k][c] += sums[c]·f[k] for k in [k0, k1), c in [c0, c1).
TARVEX_VECTOR_LOOP(column_update,
                   (double* const* rows, const double* __restrict sums, const double* f, std::size_t k0,
                    std::size_t k1, std::size_t c0, std::size_t c1),
                   (rows, sums, f, k0, k1, c0, c1),
                   for (std::size_t k = k0; k < k1; ++k) {
                       double* __restrict r = rows[k];
                       const double fk = f[k];
                       for (std::size_t c = c0; c < c1; ++c) r[c] += sums[c] * fk;
                   })

// The same over a whole panel, columns [c0, c0 + panel_columns), the sums in registers:
// *y += f[k]·rows[k] for k in [k0, k1).
TARVEX_VECTOR_LOOP(panel_sums,
                   (Column* y, double* const* rows, const double* f, std::size_t k0, std::size_t k1,
                    std::size_t c0),
                   (y, rows, f, k0, k1, c0),
                   Column x = *y;
                   for (std::size_t k = k0; k < k1; ++k) {
                       const Column r = load_column(rows[k] + c0);
                       const double fk = f[k];
                       for (std::size_t g = 0; g < panel_columns / 8; ++g) x.part[g] += fk * r.part[g];
                   }
                   *y = x;)

// rows[k] += x·f[k] for k in [k0, k1), leaving the panel's first `kept` columns as they are.
TARVEX_VECTOR_LOOP(panel_update,
                   (double* const* rows, const Column* x, const double* f, std::size_t k0, std::size_t k1,
                    std::size_t c0, std::size_t kept),
                   (rows, x, f, k0, k1, c0, kept),
                   typedef long long Mask __attribute__((vector_size(64)));
                   Mask change[panel_columns / 8];
                   for (std::size_t g = 0; g < panel_columns / 8; ++g) {
                       const long long first = static_cast<long long>(8 * g);
                       const Mask lane = {first, first + 1, first + 2, first + 3,
                                          first + 4, first + 5, first + 6, first + 7};
                       change[g] = lane >= static_cast<long long>(kept);
                   }
                   const Column s = *x;
                   for (std::size_t k = k0; k < k1; ++k) {
                       Column r = load_column(rows[k] + c0);
                       const double fk = f[k];
                       for (std::size_t g = 0; g < panel_columns / 8; ++g) {
                           const Lanes updated = r.part[g] + s.part[g] * fk;
                           r.part[g] = kept == 0 ? updated : change[g] ? updated : r.part[g];
                       }
                       store_column(rows[k] + c0, r);
                   })

// One step's update and the next step's sums in one pass: row k takes rows[k] += x·fu[k],
// then adds fs[k]·rows[k] to *y.
TARVEX_VECTOR_LOOP(panel_update_sums,
                   (double* const* rows, const Column* x, const double* fu, Column* y, const double* fs,
                    std::size_t k0, std::size_t k1, std::size_t c0),
                   (rows, x, fu, y, fs, k0, k1, c0),
                   const Column s = *x;
                   Column t = *y;
                   for (std::size_t k = k0; k < k1; ++k) {
                       Column r = load_column(rows[k] + c0);
                       const double uk = fu[k], sk = fs[k];
                       for (std::size_t g = 0; g < panel_columns / 8; ++g) {
                           r.part[g] += s.part[g] * uk;
                           t.part[g] += sk * r.part[g];
                       }
                       store_column(rows[k] + c0, r);
                   }
                   *y = t;)

// Panels are laid from the last column down, so that the one narrower panel is the first,
// which takes the fewest steps.
template <typename Panel>
void for_each_panel(std::size_t n, Panel panel) {
    for (std::size_t j1 = n; j1 > 0 && !program_ending();) {
        const std::size_t j0 = j1 > panel_columns ? j1 - panel_columns : 0;
        panel(j0, j1);
        j1 = j0;
    }
}

// A column panel of a factor copied row after row into one block of memory, kept in cache
// while its steps run: place(k) is row k's pointer for the factor's own column numbers
// [j0, j1), and `store` gives the panel back.
struct PanelCopy {
    std::vector<double> block;
    std::vector<double*> places;
    std::size_t j0 = 0, j1 = 0;

    // base: room ahead of the first row, so that every place minus j0 stays inside the block;
    // the rows start on cache lines, so that none of their vectors spans two.
    void load(const std::vector<double*>& rows, std::size_t first, std::size_t last, std::size_t base) {
        constexpr std::size_t line = 64 / sizeof(double);
        j0 = first;
        j1 = last;
        block.resize(base + line + rows.size() * panel_columns);
        places.resize(rows.size());
        const std::size_t skip = (line - reinterpret_cast<std::uintptr_t>(block.data() + base) / sizeof(double) % line) % line;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            places[k] = block.data() + base + skip + k * panel_columns - j0;
            std::copy(rows[k] + j0, rows[k] + j1, places[k] + j0);
        }
    }
    void store(const std::vector<double*>& rows) const {
        for (std::size_t k = 0; k < rows.size(); ++k) std::copy(places[k] + j0, places[k] + j1, rows[k] + j0);
    }
};

void Decomposition::accumulate_right() {
    // The factors of each step: row i of A (the sums) and (a[i][k] / a[i][i+1]) / g (the
    // update), as the steps also write it into V's column i.
    std::vector<double> scaled(n * n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double g = rv1[i + 1];
        if (g == 0.0) continue;
        const double* row_i = a[i];
        double* q = scaled.data() + i * n;
        for (std::size_t k = i + 1; k < n; ++k) q[k] = (row_i[k] / row_i[i + 1]) / g;
    }
    PanelCopy panel;
    for_each_panel(n, [&](std::size_t j0, std::size_t j1) {
        const bool whole = j1 - j0 == panel_columns;
        panel.load(v, j0, j1, n);
        double* const* rows = panel.places.data();
        // Steps whose column lies in the panel: they change only the columns right of it.
        for (std::size_t i = j1; i-- > j0;) {
            const std::size_t l = i + 1;
            if (l < n) {
                if (rv1[l] != 0.0 && l < j1) {
                    const double* q = scaled.data() + i * n;
                    if (whole) {
                        Column x{};
                        panel_sums(&x, rows, a[i], l, n, j0);
                        panel_update(rows, &x, q, l, n, j0, l - j0);
                    } else {
                        column_sums(sums, rows, a[i], l, n, l, j1);
                        column_update(rows, sums, q, l, n, l, j1);
                    }
                }
                for (std::size_t c = l; c < j1; ++c) rows[i][c] = 0.0;
                for (std::size_t k = l; k < n; ++k) rows[k][i] = 0.0;
            }
            rows[i][i] = 1.0;
        }
        // Steps left of the panel change all of it. Row i is zero after its own step, and the
        // next step's sums start with it.
        Column x{};
        bool have_sums = false;
        for (std::size_t i = j0; i-- > 0;) {
            const std::size_t l = i + 1;
            for (std::size_t c = j0; c < j1; ++c) rows[i][c] = 0.0;
            if (rv1[l] == 0.0) {
                have_sums = false;
                continue;
            }
            const double* q = scaled.data() + i * n;
            if (!whole) {
                column_sums(sums, rows, a[i], l, n, j0, j1);
                column_update(rows, sums, q, l, n, j0, j1);
                continue;
            }
            if (!have_sums) {
                x = Column{};
                panel_sums(&x, rows, a[i], l, n, j0);
            }
            have_sums = i > 0 && rv1[i] != 0.0;
            if (have_sums) {
                Column y{};
                panel_sums(&y, rows, a[i - 1], i, l, j0);
                panel_update_sums(rows, &x, q, &y, a[i - 1], l, n, j0);
                x = y;
            } else {
                panel_update(rows, &x, q, l, n, j0, 0);
            }
        }
        panel.store(v);
    });
}

void Decomposition::accumulate_left() {
    // Column i of A below the diagonal, as the bidiagonalisation left it, is step i's factor.
    std::vector<double> factors(n * m);
    for (std::size_t k = 0; k < m; ++k)
        for (std::size_t i = 0; i <= k && i < n; ++i) factors[i * m + k] = a[k][i];
    PanelCopy panel;
    for_each_panel(n, [&](std::size_t j0, std::size_t j1) {
        const bool whole = j1 - j0 == panel_columns;
        panel.load(a, j0, j1, n);
        double* const* rows = panel.places.data();
        for (std::size_t i = j1; i-- > j0;) {
            const std::size_t l = i + 1;
            const double* f = factors.data() + i * m;
            for (std::size_t c = l; c < j1; ++c) rows[i][c] = 0.0;
            if (w[i] != 0.0) {
                const double g = 1.0 / w[i], aii = f[i];
                if (l < j1) {
                    if (whole) {
                        Column x{};
                        panel_sums(&x, rows, f, l, m, j0);
                        for (std::size_t part = 0; part < panel_columns / 8; ++part)
                            x.part[part] = (x.part[part] / aii) * g;
                        panel_update(rows, &x, f, i, m, j0, l - j0);
                    } else {
                        column_sums(sums, rows, f, l, m, l, j1);
                        for (std::size_t c = l; c < j1; ++c) sums[c] = (sums[c] / aii) * g;
                        column_update(rows, sums, f, i, m, l, j1);
                    }
                }
                for (std::size_t k = i; k < m; ++k) rows[k][i] *= g;
            } else {
                for (std::size_t k = i; k < m; ++k) rows[k][i] = 0.0;
            }
            rows[i][i] += 1.0;
        }
        Column x{};
        bool have_sums = false;
        for (std::size_t i = j0; i-- > 0;) {
            const std::size_t l = i + 1;
            const double* f = factors.data() + i * m;
            for (std::size_t c = j0; c < j1; ++c) rows[i][c] = 0.0;
            if (w[i] == 0.0) {
                have_sums = false;
                continue;
            }
            const double g = 1.0 / w[i], aii = f[i];
            if (!whole) {
                column_sums(sums, rows, f, l, m, j0, j1);
                for (std::size_t c = j0; c < j1; ++c) sums[c] = (sums[c] / aii) * g;
                column_update(rows, sums, f, i, m, j0, j1);
                continue;
            }
            if (!have_sums) {
                x = Column{};
                panel_sums(&x, rows, f, l, m, j0);
            }
            for (std::size_t part = 0; part < panel_columns / 8; ++part) x.part[part] = (x.part[part] / aii) * g;
            have_sums = i > 0 && w[i - 1] != 0.0;
            if (have_sums) {
                Column y{};
                panel_update_sums(rows, &x, f, &y, factors.data() + (i - 1) * m, i, m, j0);
                x = y;
            } else {
                panel_update(rows, &x, f, i, m, j0, 0);
            }
        }
        panel.store(a);
    });
}

template <bool vectors>
void Decomposition::diagonalise() {
    RotationLog u_log, v_log;
    std::vector<double> panel;
    auto apply_logs = [&] {
        apply_rotations(u_log, a, n, panel);
        apply_rotations(v_log, v, n, panel);
    };
    // When a batch may hold about all of the decomposition's rotations, each log gets its room
    // at once instead of growing by copies into fresh pages (a tenth of the time at n = 255).
    // Larger factors take several batches, the room of the first serves the others, and
    // making it up front measured slower there.
    if (vectors && 2 * n * n <= rotation_batch) {
        const std::size_t room = std::min(rotation_batch / 2, 2 * n * n) + 2 * n;
        u_log.reserve(room);
        v_log.reserve(room);
    }

    for (std::size_t k = n; k-- > 0;) {
        if (program_ending()) return;
        for (int its = 1; its <= max_qr_iterations; ++its) {
            bool cancel = true;
            std::size_t l = k;
            for (;; --l) {
                // rv1[0] is always 0, so the scan ends at l = 0 at the latest, even when a
                // NaN makes the comparison fail.
                if (l == 0 || std::fabs(rv1[l]) + anorm == anorm) { cancel = false; break; }
                if (std::fabs(w[l - 1]) + anorm == anorm) break;
            }
            if (vectors && u_log.rotations() + v_log.rotations() >= rotation_batch) apply_logs();
            if (cancel) {
                const std::size_t nm = l - 1;
                double* out = nullptr;
                if (vectors) {
                    u_log.start(RotationRun::Fan, nm, l);
                    out = u_log.extend(k + 1 - l);
                }
                double c = 0.0, s = 1.0;
                std::size_t made = 0;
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
                    if (vectors) {
                        *out++ = c;
                        *out++ = s;
                        ++made;
                    }
                }
                if (vectors) u_log.drop_last(k + 1 - l - made);
            }
            double z = w[k];
            if (l == k) {
                if (z < 0.0) {
                    w[k] = -z;
                    if (vectors) v_log.start(RotationRun::Negate, k);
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
            double *v_out = nullptr, *u_out = nullptr;
            if (vectors) {
                v_log.start(RotationRun::Chain, l);
                u_log.start(RotationRun::Chain, l);
                v_out = v_log.extend(nm + 1 - l);
                u_out = u_log.extend(nm + 1 - l);
            }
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
                if (vectors) {
                    *v_out++ = c;
                    *v_out++ = s;
                }
                z = hypotenuse(f, h);
                w[j] = z;
                if (z != 0.0) {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                if (vectors) {
                    *u_out++ = c;
                    *u_out++ = s;
                }
            }
            rv1[l] = 0.0;
            rv1[k] = f;
            w[k] = x;
        }
    }
    if (vectors) apply_logs();
}

// m ≥ n: A (rows a) becomes U when v is given.
//
// A is worked on in a copy whose rows start on cache lines, a whole number of lines apart, and
// so are the superdiagonal and the sums: a column then lies alike towards the lines in every
// row, and the vectors over a row from any column on can start on a line.
void decompose(MatrixData& a, std::size_t m, std::size_t n, double* w, MatrixData* v) {
    constexpr std::size_t line = 64 / sizeof(double);
    const std::size_t stride = (n + line - 1) / line * line;
    std::vector<double> block(line + m * stride + 2 * stride + 2 * m, 0.0);
    double* base = block.data() + (line - reinterpret_cast<std::uintptr_t>(block.data()) / sizeof(double) % line) % line;
    double* work = base + m * stride;
    Decomposition d{m, n, {}, w, {}, work, work + stride, work + 2 * stride, work + 2 * stride + m};
    d.a.resize(m);
    for (std::size_t r = 0; r < m; ++r) {
        d.a[r] = base + r * stride;
        std::copy(a[r].begin(), a[r].begin() + static_cast<std::ptrdiff_t>(n), d.a[r]);
    }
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
    for (std::size_t r = 0; r < m; ++r) std::copy(d.a[r], d.a[r] + n, a[r].begin());
}

bool out_of_memory() {
    report_out_of_memory(nullptr);
    return false;
}

}  // namespace

void set_svd_rotation_batch(std::size_t rotations) {
    rotation_batch = rotations == 0 ? default_rotation_batch : rotations;
}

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
