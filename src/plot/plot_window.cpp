// plot/plot_window.cpp — sample positions, percentiles and the fitted window.
#include "plot/plot_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Linear interpolation between two neighbouring order statistics; reorders the values (a
// partial selection, not a sort: the plot's picture waits on it).
double percentile(std::vector<double>& values, double fraction) {
    // The fractional rank among the ordered values, which must not be empty, as size() - 1 would
    // wrap. For 0, 10, 20, 30, 40 and 0.98 it is 3.92: 92% of the way from 30 to 40, so 39.2.
    const double at = fraction * static_cast<double>(values.size() - 1);
    const std::size_t low = static_cast<std::size_t>(std::floor(at));
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(low);
    std::nth_element(values.begin(), nth, values.end());
    const double below = *nth;
    // After nth_element nothing behind `nth` is smaller than it, so the minimum of that tail is
    // the next value in order. At the last value there is no tail, and the value itself is used.
    const double above = low + 1 < values.size() ? *std::min_element(nth + 1, values.end()) : below;
    return below + (above - below) * (at - static_cast<double>(low));
}

}  // namespace

std::vector<double> sample_positions(double from, double to, std::size_t count) {
    // At least two positions, or the step would divide by zero.
    count = std::max<std::size_t>(count, 2);
    std::vector<double> x(count);
    const double step = (to - from) / static_cast<double>(count - 1);
    for (std::size_t i = 0; i < count; ++i) x[i] = from + step * static_cast<double>(i);
    // Rounding in the multiplication can miss the end, so it is set exactly.
    x.back() = to;
    return x;
}

void fit_y_range(const std::vector<PlotSeries>& series, double& y_min, double& y_max) {
    std::vector<double> curve_values;
    bool any = false;
    double low = 0, high = 0;
    auto include = [&](double v) {
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    for (const PlotSeries& s : series)
        for (double v : s.y) {
            if (!std::isfinite(v)) continue;
            // Each data point stretches the range directly; curve values are pooled over all
            // curves and only their percentiles count.
            if (s.points) include(v);
            else curve_values.push_back(v);
        }
    if (!curve_values.empty()) {
        include(percentile(curve_values, 0.02));
        include(percentile(curve_values, 0.98));
    }
    if (!any) {
        y_min = -1;
        y_max = 1;
        return;
    }
    // Values from 0 to 10 give a window from -0.5 to 10.5.
    const double margin = (high - low) * 0.05;
    y_min = low - margin;
    y_max = high + margin;
    // Relative to the size of the values, so that mere rounding noise on a constant is not
    // magnified to full height.
    if (!(y_max - y_min > std::fabs(high) * 1e-12)) {
        // A constant: ±1 around it, or a little more where 1 is below its precision.
        const double spread = std::max(1.0, std::fabs(high) * 1e-9);
        // A constant 5 gives 4 to 6; at 1e12 the spread is 1000.
        y_min = low - spread;
        y_max = high + spread;
    }
    if (!std::isfinite(y_max - y_min)) {  // values near the largest doubles
        // Half the largest double on each side keeps the width itself finite.
        y_min = -std::numeric_limits<double>::max() / 2;
        y_max = std::numeric_limits<double>::max() / 2;
    }
}

// Looks at point series only, and leaves both limits unchanged when it returns false, so the
// caller's defaults survive.
bool data_x_range(const std::vector<PlotSeries>& series, double& x_min, double& x_max) {
    bool any = false;
    for (const PlotSeries& s : series) {
        if (!s.points) continue;
        for (double v : s.x) {
            if (!std::isfinite(v)) continue;
            x_min = any ? std::min(x_min, v) : v;
            x_max = any ? std::max(x_max, v) : v;
            any = true;
        }
    }
    if (any && x_min == x_max) {
        x_min -= 1;
        x_max += 1;
    }
    if (any && !std::isfinite(x_max - x_min)) {  // points near the largest doubles, as for y
        // Each limit is pulled in only if it lies beyond half the largest double; one closer to
        // zero stays.
        x_min = std::max(x_min, -std::numeric_limits<double>::max() / 2);
        x_max = std::min(x_max, std::numeric_limits<double>::max() / 2);
    }
    return any;
}
