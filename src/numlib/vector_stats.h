// numlib/vector_stats.h — smallest or largest value, mid value and median of an array of
// doubles. An empty array gives NaN, as the mean of nothing does.
#pragma once
#include <cstddef>

// Starts from p[0] and takes each strictly smaller (larger) value. Counts are size_t, so a
// long argument list is never cut to 16 bits.
double vector_extreme(std::size_t n, const double* p, bool want_max);
double vector_mid_value(std::size_t n, const double* p);  // (min + max) · 0.5
// Sorts p ascending in place; the middle value, or the mean of the two middle ones.
double vector_median(std::size_t n, double* p);
// Ascending sort in place; NaNs, which an ordering comparison cannot place, go last instead
// of upsetting the sort.
void sort_values(double* values, std::size_t count);
