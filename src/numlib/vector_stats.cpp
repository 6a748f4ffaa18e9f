// numlib/vector_stats.cpp — extremes, mid value and median.
#include "numlib/vector_stats.h"

#include <algorithm>
#include <cmath>

double vector_extreme(std::size_t n, const double* p, bool want_max) {
    if (n == 0) return NAN;
    // One loop per direction, each a select the compiler turns into maxsd/minsd rather than a
    // branch that mispredicts on every other element.
    double extreme = p[0];
    if (want_max)
        for (std::size_t i = 1; i < n; ++i) extreme = p[i] > extreme ? p[i] : extreme;
    else
        for (std::size_t i = 1; i < n; ++i) extreme = p[i] < extreme ? p[i] : extreme;
    return extreme;
}

double vector_mid_value(std::size_t n, const double* p) {
    return (vector_extreme(n, p, false) + vector_extreme(n, p, true)) * 0.5;
}

double vector_median(std::size_t n, double* p) {
    if (n == 0) return NAN;
    sort_values(p, n);
    return n % 2 ? p[(n - 1) / 2] : (p[n / 2 - 1] + p[n / 2]) / 2;
}

void sort_values(double* values, std::size_t count) {
    std::sort(values, values + count, [](double a, double b) {
        return a < b || (!std::isnan(a) && std::isnan(b));
    });
}
