// plot/plot_model.h — what a plot shows: series of (x, y) points in data coordinates and the
// window onto them. A NaN y is a gap: no dot there and no line across it.
#pragma once
#include <string>
#include <vector>

struct PlotSeries {
    std::string label;      // the legend's text: the expression, or "data"
    std::vector<double> x;  // ascending for curves; any order for data points
    std::vector<double> y;
    bool points = false;    // data: separate dots, never joined
};

struct PlotWindow {
    double x_min, x_max, y_min, y_max;  // x_min < x_max and y_min < y_max
};

struct PlotPicture {
    std::vector<PlotSeries> series;
    PlotWindow window;
};

// The most curves one plot draws.
inline constexpr std::size_t max_plot_series = 8;
