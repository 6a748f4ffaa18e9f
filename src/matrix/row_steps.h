// matrix/row_steps.h — the row operations of elimination steps, shared by the elimination and
// the inverse: a multiple of a pivot row taken from a row, a row divided by its pivot, and one
// step on a column from the rows' multipliers.
#pragma once
#include <cstddef>

#include "matrix/vector_paths.h"

// to[k] −= m × from[k] for k in [first, last).
TARVEX_VECTOR_LOOP(subtract_multiple,
                   (double* __restrict to, const double* __restrict from, double m, std::size_t first,
                    std::size_t last),
                   (to, from, m, first, last),
                   for (std::size_t k = first; k < last; ++k) to[k] -= m * from[k];)

// row[k] /= d for k in [0, width).
TARVEX_VECTOR_LOOP(divide_row, (double* row, double d, std::size_t width), (row, d, width),
                   for (std::size_t k = 0; k < width; ++k) row[k] /= d;)

// to[r] −= m[r] × u for r in [0, count).
TARVEX_VECTOR_LOOP(subtract_scaled,
                   (double* __restrict to, const double* __restrict m, double u, std::size_t count),
                   (to, m, u, count), for (std::size_t r = 0; r < count; ++r) to[r] -= m[r] * u;)
