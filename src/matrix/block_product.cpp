// matrix/block_product.cpp — the packed, blocked product behind the matrix product, the
// elimination, the determinant and the inverse.
//
// The walk is the usual one for cache-blocked products: B is copied, depth_block rows by
// column_block columns at a time, into strips as wide as the kernel (a strip stays in the
// first-level cache), A is copied row_block rows at a time into strips as tall as the kernel
// (the block stays in the second-level cache), and the kernel keeps its tile of C in registers
// while t runs over the depth block. Depth blocks go in order and each
// tile is taken from C and given back between them, so every element still takes its terms
// in t order. The kernel is compiled for AVX-512, AVX2 and the baseline, with vector widths of
// 8, 4 and 2 doubles; each element's operations are the same at every width.
#include "matrix/block_product.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "matrix/block_stop.h"
#include "matrix/vector_paths.h"

namespace {

constexpr std::size_t depth_block = 128;
constexpr std::size_t row_block = 240;      // a multiple of every kernel's rows
constexpr std::size_t column_block = 1536;  // a multiple of every kernel's columns

// A buffer aligned for the widest vectors, kept between calls.
struct PackBuffer {
    struct Free {
        void operator()(double* p) const { ::operator delete[](p, std::align_val_t{64}); }
    };
    std::unique_ptr<double[], Free> data;
    std::size_t size = 0;

    double* get(std::size_t wanted) {
        if (wanted > size) {
            data.reset(static_cast<double*>(::operator new[](wanted * sizeof(double), std::align_val_t{64})));
            size = wanted;
        }
        return data.get();
    }
};

thread_local PackBuffer packed_a, packed_b;

template <typename V>
[[gnu::always_inline]] inline void load(V& v, const double* p) {
    std::memcpy(&v, p, sizeof v);
}

template <typename V>
[[gnu::always_inline]] inline void store(double* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// B's rows [t0, t0 + depth), columns [c0, c0 + width) into strips of `strip` columns: strip
// s holds, for each t, its values one after the other. The last strip may be narrower, a
// whole number of vectors of `lane` values (zeros beyond the width).
[[gnu::always_inline]] inline void pack_b(double* to, RowBlock b, std::size_t t0, std::size_t depth,
                                          std::size_t c0, std::size_t width, std::size_t strip,
                                          std::size_t lane) {
    for (std::size_t s = 0; s < width; s += strip) {
        const std::size_t w = std::min(strip, width - s);
        const std::size_t places = std::min(strip, (w + lane - 1) / lane * lane);
        for (std::size_t t = 0; t < depth; ++t) {
            const double* from = b.rows[t0 + t] + b.column + c0 + s;
            std::copy_n(from, w, to);
            std::fill(to + w, to + places, 0.0);
            to += places;
        }
    }
}

// A's rows [r0, r0 + height), columns [t0, t0 + depth) into strips of `strip` rows: strip s
// holds, for each t, the values of its rows one after the other (zeros beyond the height).
[[gnu::always_inline]] inline void pack_a(double* to, RowBlock a, std::size_t r0, std::size_t height,
                                          std::size_t t0, std::size_t depth, std::size_t strip) {
    for (std::size_t s = 0; s < height; s += strip) {
        const std::size_t h = std::min(strip, height - s);
        for (std::size_t i = 0; i < strip; ++i) {
            if (i < h) {
                const double* from = a.rows[r0 + s + i] + a.column + t0;
                for (std::size_t t = 0; t < depth; ++t) to[t * strip + i] = from[t];
            } else {
                for (std::size_t t = 0; t < depth; ++t) to[t * strip + i] = 0.0;
            }
        }
        to += strip * depth;
    }
}

[[gnu::always_inline]] inline void pack_a(double* to, ColumnBlock a, std::size_t r0, std::size_t height,
                                          std::size_t t0, std::size_t depth, std::size_t strip) {
    for (std::size_t s = 0; s < height; s += strip) {
        const std::size_t h = std::min(strip, height - s);
        for (std::size_t t = 0; t < depth; ++t) {
            const double* from = a.columns[t0 + t] + a.row + r0 + s;
            std::copy_n(from, h, to);
            std::fill(to + h, to + strip, 0.0);
            to += strip;
        }
    }
}

// The tile of C at rows c[0 … R), columns [column, column + N·W) takes t = 0 … depth − 1:
// c ± a_t · b_t, where a_t is R values of the packed A and b_t N vectors of the packed B.
template <typename V, std::size_t W, std::size_t R, std::size_t N, bool subtract>
[[gnu::always_inline]] inline void kernel(std::size_t depth, const double* __restrict a, const double* __restrict b,
                                          double* const* c, std::size_t column) {
    V sum[R][N];
#pragma GCC unroll 16
    for (std::size_t i = 0; i < R; ++i)
#pragma GCC unroll 8
        for (std::size_t v = 0; v < N; ++v) load(sum[i][v], c[i] + column + v * W);
    for (std::size_t t = 0; t < depth; ++t) {
        V y[N];
#pragma GCC unroll 8
        for (std::size_t v = 0; v < N; ++v) load(y[v], b + v * W);
#pragma GCC unroll 16
        for (std::size_t i = 0; i < R; ++i) {
            const double x = a[i];
#pragma GCC unroll 8
            for (std::size_t v = 0; v < N; ++v) {
                if constexpr (subtract)
                    sum[i][v] -= x * y[v];
                else
                    sum[i][v] += x * y[v];
            }
        }
        a += R;
        b += N * W;
    }
#pragma GCC unroll 16
    for (std::size_t i = 0; i < R; ++i)
#pragma GCC unroll 8
        for (std::size_t v = 0; v < N; ++v) store(c[i] + column + v * W, sum[i][v]);
}

// A tile at the edge of C, `height` × `width` of the kernel's: worked on in a copy.
template <typename V, std::size_t W, std::size_t R, std::size_t N, bool subtract>
[[gnu::always_inline]] inline void edge_kernel(std::size_t depth, const double* a, const double* b,
                                               double* const* c, std::size_t column, std::size_t height,
                                               std::size_t width) {
    alignas(64) double tile[R][N * W] = {};
    double* rows[R];
    for (std::size_t i = 0; i < R; ++i) {
        rows[i] = tile[i];
        if (i < height) std::copy_n(c[i] + column, width, tile[i]);
    }
    kernel<V, W, R, N, subtract>(depth, a, b, rows, 0);
    for (std::size_t i = 0; i < height; ++i) std::copy_n(tile[i], width, c[i] + column);
}

// A tile `height` × `width` of C with a kernel N vectors wide.
template <typename V, std::size_t W, std::size_t R, std::size_t N, bool subtract>
[[gnu::always_inline]] inline void tile(std::size_t depth, const double* a, const double* b, double* const* c,
                                        std::size_t column, std::size_t height, std::size_t width) {
    if (height == R && width == N * W)
        kernel<V, W, R, N, subtract>(depth, a, b, c, column);
    else
        edge_kernel<V, W, R, N, subtract>(depth, a, b, c, column, height, width);
}

// The last strip of B may be narrower than N vectors: a kernel as wide as it takes it.
template <typename V, std::size_t W, std::size_t R, std::size_t N, bool subtract>
[[gnu::always_inline]] inline void any_tile(std::size_t depth, const double* a, const double* b, double* const* c,
                                            std::size_t column, std::size_t height, std::size_t width) {
    const std::size_t vectors = (width + W - 1) / W;
    if constexpr (N > 1) {
        if (vectors < N) return any_tile<V, W, R, N - 1, subtract>(depth, a, b, c, column, height, width);
    }
    tile<V, W, R, N, subtract>(depth, a, b, c, column, height, width);
}

template <typename V, std::size_t W, std::size_t R, std::size_t N, bool subtract, typename Left>
[[gnu::always_inline]] inline void blocked(Left a, RowBlock b, OutBlock c, BlockShape shape) {
    constexpr std::size_t columns_per_kernel = N * W;
    // The buffers as large as this product's blocks need (a small product takes little).
    const std::size_t depth_room = std::min(depth_block, shape.depth);
    const std::size_t width_room = (std::min(column_block, shape.columns) + columns_per_kernel - 1) /
                                   columns_per_kernel * columns_per_kernel;
    const std::size_t height_room = (std::min(row_block, shape.rows) + R - 1) / R * R;
    double* pb = packed_b.get(depth_room * width_room);
    double* pa = packed_a.get(height_room * depth_room);
    for (std::size_t c0 = 0; c0 < shape.columns; c0 += column_block) {
        const std::size_t width = std::min(column_block, shape.columns - c0);
        for (std::size_t t0 = 0; t0 < shape.depth; t0 += depth_block) {
            if (program_ending()) return;
            const std::size_t depth = std::min(depth_block, shape.depth - t0);
            pack_b(pb, b, t0, depth, c0, width, columns_per_kernel, W);
            for (std::size_t r0 = 0; r0 < shape.rows; r0 += row_block) {
                const std::size_t height = std::min(row_block, shape.rows - r0);
                pack_a(pa, a, r0, height, t0, depth, R);
                for (std::size_t s = 0; s < width; s += columns_per_kernel) {
                    const double* strip_b = pb + s * depth;
                    const std::size_t w = std::min(columns_per_kernel, width - s);
                    for (std::size_t r = 0; r < height; r += R) {
                        const double* strip_a = pa + r * depth;
                        double* const* out = c.rows + r0 + r;
                        const std::size_t column = c.column + c0 + s;
                        const std::size_t h = std::min(R, height - r);
                        any_tile<V, W, R, N, subtract>(depth, strip_a, strip_b, out, column, h, w);
                    }
                }
            }
        }
    }
}

typedef double Lanes8 __attribute__((vector_size(64)));
typedef double Lanes4 __attribute__((vector_size(32)));
typedef double Lanes2 __attribute__((vector_size(16)));

// The kernels by width: 8 × 24 with AVX-512 (24 sums in 32 registers), 6 × 8 with AVX2 and
// 4 × 4 on the baseline (12 and 8 sums in 16 registers).
template <bool subtract, typename Left>
void baseline_product(Left a, RowBlock b, OutBlock c, BlockShape shape) {
    blocked<Lanes2, 2, 4, 2, subtract>(a, b, c, shape);
}

#if defined(__x86_64__) && defined(__GNUC__)
template <bool subtract, typename Left>
__attribute__((target("avx2"))) void avx2_product(Left a, RowBlock b, OutBlock c, BlockShape shape) {
    blocked<Lanes4, 4, 6, 2, subtract>(a, b, c, shape);
}

template <bool subtract, typename Left>
__attribute__((target("avx512f"))) void avx512_product(Left a, RowBlock b, OutBlock c, BlockShape shape) {
    blocked<Lanes8, 8, 8, 3, subtract>(a, b, c, shape);
}
#endif

template <bool subtract, typename Left>
void product(Left a, RowBlock b, OutBlock c, BlockShape shape) {
    if (shape.rows == 0 || shape.columns == 0 || shape.depth == 0) return;
#if defined(__x86_64__) && defined(__GNUC__)
    switch (vector_level()) {
    case 2: return avx512_product<subtract>(a, b, c, shape);
    case 1: return avx2_product<subtract>(a, b, c, shape);
    default: break;
    }
#endif
    baseline_product<subtract>(a, b, c, shape);
}

}  // namespace

void add_block_product(RowBlock a, RowBlock b, OutBlock c, BlockShape shape) {
    product<false>(a, b, c, shape);
}

void subtract_block_product(ColumnBlock a, RowBlock b, OutBlock c, BlockShape shape) {
    product<true>(a, b, c, shape);
}

void subtract_block_product(RowBlock a, RowBlock b, OutBlock c, BlockShape shape) {
    product<true>(a, b, c, shape);
}
