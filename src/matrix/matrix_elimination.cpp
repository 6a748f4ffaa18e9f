// matrix/matrix_elimination.cpp — Gaussian elimination and the determinant, which exchange a
// row only where its pivot is below PIVOT_EPSILON, and Doolittle LU, which never does.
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

constexpr std::size_t block_steps = 4;  // apply_core takes them four at a time

// Four steps for one row over [lo, hi): each element takes them one after the other.
TARVEX_VECTOR_LOOP(subtract_four,
                   (double* __restrict target, const double* __restrict p0, const double* __restrict p1,
                    const double* __restrict p2, const double* __restrict p3, const double* m,
                    std::size_t lo, std::size_t hi),
                   (target, p0, p1, p2, p3, m, lo, hi),
                   const double m0 = m[0], m1 = m[1], m2 = m[2], m3 = m[3];
                   for (std::size_t k = lo; k < hi; ++k) {
                       double x = target[k];
                       x -= m0 * p0[k];
                       x -= m1 * p1[k];
                       x -= m2 * p2[k];
                       x -= m3 * p3[k];
                       target[k] = x;
                   })

// The same for two rows in one pass, so each pivot element is loaded once for both.
TARVEX_VECTOR_LOOP(subtract_four_pair,
                   (double* __restrict ta, double* __restrict tb, const double* __restrict p0,
                    const double* __restrict p1, const double* __restrict p2,
                    const double* __restrict p3, const double* ma, const double* mb, std::size_t lo,
                    std::size_t hi),
                   (ta, tb, p0, p1, p2, p3, ma, mb, lo, hi),
                   const double a0 = ma[0], a1 = ma[1], a2 = ma[2], a3 = ma[3];
                   const double b0 = mb[0], b1 = mb[1], b2 = mb[2], b3 = mb[3];
                   for (std::size_t k = lo; k < hi; ++k) {
                       const double q0 = p0[k], q1 = p1[k], q2 = p2[k], q3 = p3[k];
                       double x = ta[k];
                       x -= a0 * q0;
                       x -= a1 * q1;
                       x -= a2 * q2;
                       x -= a3 * q3;
                       ta[k] = x;
                       double y = tb[k];
                       y -= b0 * q0;
                       y -= b1 * q1;
                       y -= b2 * q2;
                       y -= b3 * q3;
                       tb[k] = y;
                   })

// Forward elimination over n rows of `width` columns (the inverse has its own, below).
//
// Every element receives the same operations in the same order as in the textbook loops
// (step i: m = a[j][i] / a[i][i], then a[j][k] −= m × a[i][k]); only the walk differs. A row
// is left alone by its own step and every later one, so once a row has taken the steps
// before its own it serves as that step's pivot row unchanged.
//
// The steps run in nested blocks. A block of steps is first taken by its own rows (the next
// smaller blocks, recursively); then the rows below find their multipliers for the block's
// steps from the block's columns alone, and take all of its steps at once as one blocked
// product, C −= M·P with the multipliers M and the pivot rows P, each element's terms in step
// order. The smallest blocks (four steps) go row by row with the pivot rows copied aside.
//
// At a small pivot every row below is first given the steps it still lacks, so that every row
// stands as the row-by-row loops leave it; then the pivot row is exchanged with the first row
// below whose element in the pivot column is not small, and the blocks start afresh at that
// step. Without such a row the elimination stops, leaving the same matrix as the loops.
constexpr std::size_t outer_block_steps = 128;  // a step block of the products C −= M·P
constexpr std::size_t inner_block_steps = 16;   // their own rows' blocks, and the multipliers'

struct Sweep {
    MatrixData* data = nullptr;
    std::vector<double*> rows;
    std::size_t n = 0;
    std::size_t width = 0;     // columns a step may change
    bool from_pivot = false;   // a step leaves the columns left of its pivot alone
    std::size_t exchanges = 0;  // row exchanges made

    // Pivot rows of the current block as they stood at their own step. Their stride is
    // padded so that copies and target rows do not keep meeting at the same cache offsets.
    std::vector<double> saved;
    std::size_t stride = 0;
    std::size_t block_first = 0;

    const double* pivot_row(std::size_t step) const {
        return saved.data() + (step - block_first) * stride;
    }

    void apply(std::size_t row, std::size_t step) {
        const double* pivot = pivot_row(step);
        double* target = rows[row];
        const double m = target[step] / pivot[step];
        subtract_multiple(target, pivot, m, from_pivot ? step : 0, width);
    }

    void save_pivot(std::size_t step) {
        const double* row = rows[step];
        std::copy(row, row + width, saved.begin() + static_cast<std::ptrdiff_t>((step - block_first) * stride));
    }

    // Steps [first, last) for one row, in order, skipping those that do not touch it.
    void apply_steps(std::size_t row, std::size_t first, std::size_t last) {
        for (std::size_t step = first; step < last; ++step)
            if (row > step) apply(row, step);
    }

    // The multipliers and column ranges of a full block's steps for one row outside it. Each
    // multiplier is taken from the row's element as the earlier steps leave it.
    struct BlockPlan {
        double* target;
        double m[block_steps];
        std::size_t first[block_steps], last[block_steps];
        std::size_t lo, hi;  // the columns that every step of the block changes
    };

    BlockPlan plan_block(std::size_t row, const double* const* pivots) const {
        BlockPlan plan;
        plan.target = rows[row];
        plan.lo = 0;
        plan.hi = width;
        for (std::size_t s = 0; s < block_steps; ++s) {
            const std::size_t step = block_first + s;
            double value = plan.target[step];
            for (std::size_t e = 0; e < s; ++e) value -= plan.m[e] * pivots[e][step];
            plan.m[s] = value / pivots[s][step];
            plan.first[s] = from_pivot ? step : 0;
            plan.last[s] = width;
            plan.lo = std::max(plan.lo, plan.first[s]);
            plan.hi = std::min(plan.hi, plan.last[s]);
        }
        return plan;
    }

    // The columns outside [lo, hi) that only some of the steps change, step by step. They are
    // a few columns at either end, so a plain loop beats a call into the vector forms.
    static void subtract_few(double* to, const double* from, double m, std::size_t first,
                             std::size_t last) {
        for (std::size_t k = first; k < last; ++k) to[k] -= m * from[k];
    }

    static void apply_edges(const BlockPlan& plan, const double* const* pivots) {
        for (std::size_t s = 0; s < block_steps; ++s) {
            subtract_few(plan.target, pivots[s], plan.m[s], plan.first[s], std::min(plan.lo, plan.last[s]));
            subtract_few(plan.target, pivots[s], plan.m[s], std::max(plan.hi, plan.first[s]), plan.last[s]);
        }
    }

    // The block's steps four at a time: the row stays in cache between the passes, and every
    // element still takes the steps in order.
    static void apply_core(const BlockPlan& plan, const double* const* pivots) {
        for (std::size_t s = 0; s < block_steps; s += 4)
            subtract_four(plan.target, pivots[s], pivots[s + 1], pivots[s + 2], pivots[s + 3],
                          plan.m + s, plan.lo, plan.hi);
    }

    // Two rows sharing their core range take it in one pass.
    static void apply_core_pair(const BlockPlan& a, const BlockPlan& b, const double* const* pivots) {
        for (std::size_t s = 0; s < block_steps; s += 4)
            subtract_four_pair(a.target, b.target, pivots[s], pivots[s + 1], pivots[s + 2],
                               pivots[s + 3], a.m + s, b.m + s, a.lo, a.hi);
    }

    void block_pivots(const double** pivots) const {
        for (std::size_t s = 0; s < block_steps; ++s) pivots[s] = pivot_row(block_first + s);
    }

    // All block_steps steps of a full block for a row outside it, in one pass where their
    // column ranges overlap.
    void apply_block(std::size_t row) {
        const double* pivots[block_steps];
        block_pivots(pivots);
        const BlockPlan plan = plan_block(row, pivots);
        apply_edges(plan, pivots);
        apply_core(plan, pivots);
    }

    void apply_block_pair(std::size_t row_a, std::size_t row_b) {
        const double* pivots[block_steps];
        block_pivots(pivots);
        const BlockPlan a = plan_block(row_a, pivots);
        const BlockPlan b = plan_block(row_b, pivots);
        apply_edges(a, pivots);
        apply_edges(b, pivots);
        if (a.lo == b.lo && a.hi == b.hi) {
            apply_core_pair(a, b, pivots);
        } else {
            apply_core(a, pivots);
            apply_core(b, pivots);
        }
    }

    void apply_block_or_steps(std::size_t row, std::size_t block_last) {
        if (block_last - block_first == block_steps)
            apply_block(row);
        else
            apply_steps(row, block_first, block_last);
    }

    // Rows [first, last) outside the block, two at a time where the block is full.
    void apply_to_rows(std::size_t first, std::size_t last, std::size_t block_last) {
        std::size_t row = first;
        if (block_last - block_first == block_steps)
            for (; row + 1 < last; row += 2) apply_block_pair(row, row + 1);
        for (; row < last; ++row) apply_block_or_steps(row, block_last);
    }

    // Steps each row has taken (always the first ones, in order).
    std::vector<std::size_t> done;

    // Step `step` for one row, from the pivot row itself (it has taken the steps before it).
    void apply_direct(std::size_t row, std::size_t step) {
        const double* pivot = rows[step];
        double* target = rows[row];
        const double m = target[step] / pivot[step];
        subtract_multiple(target, pivot, m, from_pivot ? step : 0, width);
    }

    // The pivot at `failed` is too small: every row below takes the steps it still lacks,
    // as the row-by-row loops had made them before checking it.
    void complete_before(std::size_t failed) {
        for (std::size_t row = failed + 1; row < n; ++row) {
            for (std::size_t step = done[row]; step < failed; ++step) apply_direct(row, step);
            done[row] = failed;
        }
    }

    // The first row below `step` whose element in the pivot column is not small, exchanged
    // with the pivot row (whole rows, as the caller's storage holds them); false when none.
    bool exchange_pivot_row(std::size_t step) {
        for (std::size_t row = step + 1; row < n; ++row) {
            if (std::fabs(rows[row][step]) < PIVOT_EPSILON) continue;
            std::swap((*data)[step], (*data)[row]);
            std::swap(rows[step], rows[row]);
            std::swap(done[step], done[row]);
            ++exchanges;
            return true;
        }
        return false;
    }

    // Steps [first, last) in blocks of four for rows [first, rows_end), which have taken the
    // steps before `first`. The step whose pivot is too small, or `last`.
    std::size_t small_blocks(std::size_t first, std::size_t last, std::size_t rows_end) {
        for (block_first = first; block_first < last;) {
            const std::size_t block_last = std::min(last, block_first + block_steps);
            for (std::size_t step = block_first; step < block_last; ++step) {
                apply_steps(step, block_first, step);
                done[step] = step;
                if (std::fabs(rows[step][step]) < PIVOT_EPSILON) return step;
                save_pivot(step);
            }
            apply_to_rows(block_last, rows_end, block_last);
            for (std::size_t row = block_last; row < rows_end; ++row) done[row] = block_last;
            block_first = block_last;
        }
        return last;
    }

    // Buffers of the blocked steps: the multipliers, column by column, and pointers to them.
    std::vector<double> multipliers;
    std::vector<double*> multiplier_columns;

    // The multipliers of steps [first, last) for rows [last, rows_end): column s of the
    // buffer holds the rows' values in column first + s, and the steps before s are taken on
    // it (their sum as a blocked product, the block's own steps one by one), so that it ends
    // as step s's multipliers.
    void find_multipliers(std::size_t first, std::size_t last, std::size_t rows_end) {
        const std::size_t steps = last - first, count = rows_end - last;
        multipliers.resize(steps * count);
        multiplier_columns.resize(steps);
        for (std::size_t s = 0; s < steps; ++s) multiplier_columns[s] = multipliers.data() + s * count;
        for (std::size_t r = 0; r < count; ++r) {
            const double* from = rows[last + r] + first;
            for (std::size_t s = 0; s < steps; ++s) multipliers[s * count + r] = from[s];
        }
        double* const* m = multiplier_columns.data();
        for (std::size_t s0 = 0; s0 < steps; s0 += inner_block_steps) {
            const std::size_t s1 = std::min(steps, s0 + inner_block_steps);
            // Columns s0 … s1 − 1 take steps 0 … s0 − 1: column c less u(e, c)·m_e.
            subtract_block_product(ColumnBlock{rows.data() + first, first + s0}, {m, 0}, {m + s0, 0},
                                   {s1 - s0, s0, count});
            for (std::size_t s = s0; s < s1; ++s) {
                const double* pivot = rows[first + s] + first;
                divide_row(m[s], pivot[s], count);  // the step's multipliers
                for (std::size_t c = s + 1; c < s1; ++c) subtract_scaled(m[c], m[s], pivot[c], count);
            }
        }
    }

    // Rows [last, rows_end) take steps [first, last) at once.
    void blocked_steps(std::size_t first, std::size_t last, std::size_t rows_end) {
        if (last >= rows_end) return;
        find_multipliers(first, last, rows_end);
        const std::size_t lo = from_pivot ? last : 0;
        subtract_block_product(ColumnBlock{multiplier_columns.data(), 0}, {rows.data() + first, lo},
                               {rows.data() + last, lo}, {rows_end - last, last - first, width - lo});
        for (std::size_t row = last; row < rows_end; ++row) done[row] = last;
    }

    // Steps [first, last) for rows [first, rows_end) in blocks of the given level's size; the
    // step whose pivot is too small, or `last`.
    std::size_t factor(std::size_t first, std::size_t last, std::size_t rows_end, int level) {
        if (level == 2) return small_blocks(first, last, rows_end);
        const std::size_t size = level == 0 ? outer_block_steps : inner_block_steps;
        for (std::size_t b0 = first; b0 < last;) {
            if (program_ending()) return b0;
            const std::size_t b1 = std::min(last, b0 + size);
            const std::size_t stop = factor(b0, b1, b1, level + 1);
            if (stop < b1) return stop;
            blocked_steps(b0, b1, rows_end);
            b0 = b1;
        }
        return last;
    }

    bool run() {
        stride = (width + 7) / 8 * 8 + 8;
        saved.assign(block_steps * stride, 0.0);
        done.assign(n, 0);
        for (std::size_t start = 0;;) {
            const std::size_t stop = factor(start, n, n, 0);
            if (stop == n) return true;
            if (program_ending()) return false;
            complete_before(stop);
            if (!exchange_pivot_row(stop)) return false;
            start = stop;  // every row below now stands after the steps before it
        }
    }
};

Sweep make_sweep(MatrixData& a, std::size_t n, std::size_t width) {
    Sweep sweep;
    sweep.data = &a;
    sweep.n = n;
    sweep.width = width;
    sweep.rows.resize(n);
    for (std::size_t i = 0; i < n; ++i) sweep.rows[i] = a[i].data();
    return sweep;
}

bool out_of_memory() {
    report_out_of_memory(nullptr);
    return false;
}

}  // namespace

bool gauss_eliminate(MatrixData& a, std::uint16_t n) {
    if (n == 0) return true;
    if (!matrix_fits(a, n, n)) return false;
    try {
        return make_sweep(a, n, n).run();
    } catch (const std::bad_alloc&) {
        return out_of_memory();
    }
}

double determinant(MatrixData& a, std::uint16_t n) {
    if (n == 0) return 1.0;
    if (!matrix_fits(a, n, n)) return NAN;
    const MatrixData& m = a;
    switch (n) {
    case 1: return m[0][0];
    case 2: return m[0][0] * m[1][1] - m[0][1] * m[1][0];
    case 3:
        return m[0][0] * m[1][1] * m[2][2] + m[2][0] * m[0][1] * m[1][2] +
               m[2][1] * m[0][2] * m[1][0] -
               (m[2][0] * m[1][1] * m[0][2] + m[2][1] * m[0][0] * m[1][2] +
                m[0][1] * m[1][0] * m[2][2]);
    default: break;
    }
    std::size_t exchanges = 0;
    try {
        // Columns left of each pivot are never read again: the determinant needs only the
        // diagonal, so they are not updated.
        Sweep sweep = make_sweep(a, n, n);
        sweep.from_pivot = true;
        sweep.run();
        exchanges = sweep.exchanges;
    } catch (const std::bad_alloc&) {
        out_of_memory();
        return NAN;
    }
    double product = 1.0;
    for (std::size_t i = 0; i < n; ++i) product *= a[i][i];
    return exchanges % 2 == 0 ? product : -product;  // each exchange changes the sign
}

bool lu_decompose(std::uint16_t n, const MatrixData& a, MatrixData& l, MatrixData& u) {
    const MatrixDims dims{n, n};
    if (!matrix_fits(a, n, n)) return false;
    if (!matrix_copy(u, a, dims)) return false;
    if (!matrix_alloc(l, dims)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (program_ending()) return false;
        const double* pivot_row = u[i].data();
        const double pivot = pivot_row[i];
        if (std::fabs(pivot) < PIVOT_EPSILON) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const double m = u[j][i] / pivot;
            l[j][i] = m;
            subtract_multiple(u[j].data(), pivot_row, m, i, n);
        }
    }
    for (std::size_t i = 0; i < n; ++i) l[i][i] = 1.0;
    return true;
}
