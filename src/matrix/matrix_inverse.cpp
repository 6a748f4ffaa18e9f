// matrix/matrix_inverse.cpp — the Gauss–Jordan inverse on the augmented n × 2n matrix, which
// exchanges whole rows only where a pivot is below PIVOT_EPSILON.
//
// Every element receives the operations of the textbook loops in their order (step s, for
// every row r but the pivot row: m = a[r][s] / a[s][s], then a[r][k] −= m × a[s][k] for all
// 2n columns). The steps run in blocks of block_steps:
//   1. the block's own columns (the panel) take the block's steps row by row, which gives
//      every row's multipliers and finds the pivot exchanges;
//   2. the other columns of the block's pivot rows are brought to each pivot's own step (the
//      earlier steps of the block, as blocked products and row steps), then every other row
//      takes all of the block's steps as one blocked product C −= M·P, and last each pivot row
//      takes the block's later steps.
// A row that the panel exchanges carries its pending steps with it, since both rows of an
// exchange take the same steps before it. Columns of the right half that are +0 in every pivot
// row of a block (those of rows never yet a pivot) stay as they are while every multiplier is
// finite: x − m·(+0) is x there, as the right half never holds −0.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "matrix/block_product.h"
#include "matrix/block_stop.h"
#include "matrix/matrix_algorithms.h"
#include "matrix/row_steps.h"
#include "matrix/vector_paths.h"
#include "shell/output.h"

namespace {

constexpr std::size_t block_steps = 64;  // steps of one blocked product
constexpr std::size_t part_steps = 16;   // a pivot row's own steps between products

// x[r] /= d for r in [0, count).
TARVEX_VECTOR_LOOP(divide_all, (double* __restrict to, const double* __restrict x, double d, std::size_t count),
                   (to, x, d, count), for (std::size_t r = 0; r < count; ++r) to[r] = x[r] / d;)

struct BlockedInverse {
    MatrixData& a;
    std::size_t n;
    std::vector<double*> rows;         // by their places now
    std::vector<std::size_t> origin;   // each place's row before any exchange
    std::size_t pivot_origins = 0;     // one more than the largest origin of a pivot row so far
    bool dense_right = false;          // a multiplier was not finite: every column changes
    // The block's panel and multipliers, column by column: [s · n + place].
    std::vector<double> panel_columns, m;
    std::vector<const double*> m_columns;

    BlockedInverse(MatrixData& matrix, std::size_t size)
        : a(matrix), n(size), rows(size), origin(size), panel_columns(size * block_steps),
          m(size * block_steps), m_columns(block_steps) {
        for (std::size_t r = 0; r < n; ++r) {
            rows[r] = a[r].data();
            origin[r] = r;
        }
        for (std::size_t s = 0; s < block_steps; ++s) m_columns[s] = m.data() + s * n;
    }

    double* panel_column(std::size_t s) { return panel_columns.data() + s * n; }
    double multiplier(std::size_t row, std::size_t s) const { return m[s * n + row]; }

    void exchange(std::size_t x, std::size_t y) {
        std::swap(a[x], a[y]);  // whole rows, as the caller holds them
        std::swap(rows[x], rows[y]);
        std::swap(origin[x], origin[y]);
        for (std::size_t s = 0; s < block_steps; ++s) {
            std::swap(panel_columns[s * n + x], panel_columns[s * n + y]);
            std::swap(m[s * n + x], m[s * n + y]);
        }
    }

    // Steps [b0, b1) on the panel, columns [b0, b1) of every row, worked on column by column;
    // the step without a usable pivot, or b1. `finite` is cleared by a multiplier that is not
    // finite.
    std::size_t panel(std::size_t b0, std::size_t b1, bool& finite) {
        const std::size_t width = b1 - b0;
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t c = 0; c < width; ++c) panel_columns[c * n + r] = rows[r][b0 + c];
        std::size_t s = b0;
        for (; s < b1; ++s) {
            const std::size_t t = s - b0;
            const double* own = panel_column(t);
            if (std::fabs(own[s]) < PIVOT_EPSILON) {
                std::size_t j = s + 1;
                while (j < n && std::fabs(own[j]) < PIVOT_EPSILON) ++j;
                if (j == n) break;
                exchange(s, j);
            }
            pivot_origins = std::max(pivot_origins, origin[s] + 1);
            double pivot[block_steps];
            for (std::size_t c = 0; c < width; ++c) pivot[c] = panel_columns[c * n + s];
            double* x = m.data() + t * n;
            divide_all(x, own, pivot[t], n);
            for (std::size_t r = 0; r < n && finite; ++r) finite = r == s || std::isfinite(x[r]);
            for (std::size_t c = 0; c < width; ++c) {
                double* column = panel_column(c);
                subtract_scaled(column, x, pivot[c], n);
                column[s] = pivot[c];  // the pivot row does not take its own step
            }
        }
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t c = 0; c < width; ++c) rows[r][b0 + c] = panel_columns[c * n + r];
        return s;
    }

    // Columns [c0, c1) take steps [b0, b0 + count) in every row.
    void outside(std::size_t b0, std::size_t count, std::size_t c0, std::size_t c1) {
        if (c0 >= c1 || count == 0) return;
        double* const* pivots = rows.data() + b0;
        const double* const* columns = m_columns.data();
        const std::size_t width = c1 - c0;
        // Each pivot row to its own step: the steps before it, in order.
        for (std::size_t s0 = 0; s0 < count; s0 += part_steps) {
            const std::size_t s1 = std::min(count, s0 + part_steps);
            subtract_block_product(ColumnBlock{columns, b0 + s0}, {pivots, c0}, {pivots + s0, c0},
                                   {s1 - s0, s0, width});
            for (std::size_t s = s0; s < s1; ++s)
                for (std::size_t e = s0; e < s; ++e)
                    subtract_multiple(pivots[s], pivots[e], multiplier(b0 + s, e), c0, c1);
        }
        // Every other row (those above the block, those below it): all of the block's steps.
        subtract_block_product(ColumnBlock{columns, 0}, {pivots, c0}, {rows.data(), c0}, {b0, count, width});
        const std::size_t below = b0 + count;
        subtract_block_product(ColumnBlock{columns, below}, {pivots, c0}, {rows.data() + below, c0},
                               {n - below, count, width});
        // Each pivot row: the steps after it, in order (the later pivot rows still stand at
        // their own steps).
        for (std::size_t s0 = 0; s0 < count; s0 += part_steps) {
            const std::size_t s1 = std::min(count, s0 + part_steps);
            for (std::size_t s = s0; s < s1; ++s)
                for (std::size_t e = s + 1; e < s1; ++e)
                    subtract_multiple(pivots[s], pivots[e], multiplier(b0 + s, e), c0, c1);
            subtract_block_product(ColumnBlock{columns + s1, b0 + s0}, {pivots + s1, c0}, {pivots + s0, c0},
                                   {s1 - s0, count - s1, width});
        }
    }

    // The whole elimination; false at a step without a usable pivot, every row then standing
    // after the steps before it.
    bool run() {
        for (std::size_t b0 = 0; b0 < n;) {
            if (program_ending()) return false;
            const std::size_t b1 = std::min(n, b0 + block_steps);
            bool finite = true;
            const std::size_t reached = panel(b0, b1, finite);
            dense_right = dense_right || !finite;
            const std::size_t right_end = dense_right ? 2 * n : n + std::max(b1, pivot_origins);
            outside(b0, reached - b0, 0, b0);
            outside(b0, reached - b0, b1, right_end);
            if (reached < b1) return false;
            b0 = b1;
        }
        return true;
    }
};

bool out_of_memory() {
    report_out_of_memory(nullptr);
    return false;
}

}  // namespace

bool invert(MatrixData& a, std::uint16_t n) {
    if (n == 0) return true;
    const std::size_t width = 2 * static_cast<std::size_t>(n);
    if (!matrix_fits(a, n, n)) return false;
    if (!matrix_fits(a, n, width) && !matrix_widen_rows(a, n, width)) return false;
    try {
        for (std::size_t i = 0; i < n; ++i) {
            double* row = a[i].data();
            for (std::size_t j = 0; j < n; ++j) row[n + j] = i == j ? 1.0 : 0.0;
        }
        BlockedInverse inverse(a, n);
        if (!inverse.run()) return false;
        for (std::size_t j = 0; j < n; ++j) {
            double* row = a[j].data();
            divide_row(row, row[j], width);
        }
    } catch (const std::bad_alloc&) {
        return out_of_memory();
    }
    return true;
}
