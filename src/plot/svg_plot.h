// plot/svg_plot.h — a plot as an SVG document: a frame with ticks and labels, one path per
// curve, a circle per data point and a legend. Static drawing only: no scripts, no links.
#pragma once
#include <string>

#include "plot/plot_model.h"

// The axes carry round ticks (axis_ticks.h); the legend stands under the plotting area.
std::string render_svg_plot(const PlotPicture& picture);

// Samples a curve takes across the SVG's plotting area.
inline constexpr int svg_samples = 801;
