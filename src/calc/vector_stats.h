// calc/vector_stats.h — smallest or largest value, mid value and median of an array of
// doubles. An empty array gives NaN, as the mean of nothing does.
#pragma once
#include <cstddef>
#include <cstdint>

// Starts from p[0] and takes each strictly smaller (larger) value.
double vector_extreme(std::uint16_t n, const double* p, bool want_max);
double vector_mid_value(std::uint16_t n, const double* p);  // (min + max) · 0.5
// Sorts p ascending in place; the middle value, or the mean of the two middle ones.
double vector_median(std::size_t n, double* p);
