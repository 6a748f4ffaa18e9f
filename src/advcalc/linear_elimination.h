// advcalc/linear_elimination.h — Gauss–Jordan elimination of an n × (n + 1) augmented
// system, leaving the solution in the last column.
#pragma once
#include <cstdint>

#include "matrix/matrix.h"

// For each pivot i every other row loses row i times its element in column i over the pivot
// (the factor taken before the row changes); then every row is divided by its diagonal
// element. With `exchange` a pivot below PIVOT_EPSILON is first exchanged with the first row
// beneath whose element in that column is not; where no such row exists the system has no
// unique solution: false, `a` left partly reduced. Without `exchange` the elimination goes on
// with a small pivot and gives the infinities or NaN that the arithmetic gives (always true).
// `a` holds at least n rows of n + 1 elements.
bool solve_augmented(MatrixData& a, std::uint16_t n, bool exchange);
