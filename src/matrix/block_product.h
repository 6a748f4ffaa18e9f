// matrix/block_product.h — C ± A·B on blocks of matrices held row by row, packed and blocked
// for the caches. Every element of C takes its terms one after the other in the order of the
// shared index t, each term one multiply and one add (or subtract), never fused, so the result
// has the bits of the plain loop `c += a[r][t] * b[t][c]` (or `c -= …`) at every vector width.
#pragma once
#include <cstddef>

// Element (r, t) at rows[r][column + t].
struct RowBlock {
    const double* const* rows;
    std::size_t column;
};

// Element (r, t) at columns[t][row + r]: the block held column by column.
struct ColumnBlock {
    const double* const* columns;
    std::size_t row;
};

// Element (r, c) at rows[r][column + c].
struct OutBlock {
    double* const* rows;
    std::size_t column;
};

struct BlockShape {
    std::size_t rows;     // of A and C
    std::size_t depth;    // columns of A, rows of B
    std::size_t columns;  // of B and C
};

// C[r][c] += A[r][t]·B[t][c] for t = 0, 1, … in turn, from C as it stands.
void add_block_product(RowBlock a, RowBlock b, OutBlock c, BlockShape shape);

// C[r][c] −= A[r][t]·B[t][c] for t = 0, 1, … in turn.
void subtract_block_product(ColumnBlock a, RowBlock b, OutBlock c, BlockShape shape);
void subtract_block_product(RowBlock a, RowBlock b, OutBlock c, BlockShape shape);
