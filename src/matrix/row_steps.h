// matrix/row_steps.h — the row operations of elimination steps, shared by the elimination and
// the inverse: a multiple of a pivot row taken from a row, and a row divided by its pivot.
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
