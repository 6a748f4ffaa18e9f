// plot/plot_window.h — where a plot samples its curves and what part of the plane it shows.
#pragma once
#include <cstddef>
#include <vector>

#include "plot/plot_model.h"

// `count` (at least 2) evenly spaced positions from `from` to `to`, both ends included.
std::vector<double> sample_positions(double from, double to, std::size_t count);

// The y range that shows the series well: from the 2nd to the 98th percentile of the curves'
// finite values (so a spike of tan(x) does not flatten the rest) and every data point, widened
// by 5% on each side; a constant gets ±1 around its value, no finite value at all [-1, 1].
void fit_y_range(const std::vector<PlotSeries>& series, double& y_min, double& y_max);

// The x range of the data points (±1 when they share one x); false when there are none.
bool data_x_range(const std::vector<PlotSeries>& series, double& x_min, double& x_max);
