// plot/text_plot.h — a plot as lines of text: the canvas framed by a y axis with three labels,
// an x axis with three labels, and a legend line per series.
#pragma once
#include <string>
#include <vector>

#include "plot/canvas.h"
#include "plot/plot_model.h"

struct TextRun {
    std::string text;
    int series;  // who drew it, for its colour; negative: plain text
};
using TextLine = std::vector<TextRun>;

struct TextPlotSize {
    int columns, rows;  // the whole picture, labels and legend included
};

// The dots across the canvas of a picture of this many series over this window: as many
// samples as a curve needs.
int text_plot_dot_columns(std::size_t series_count, const PlotWindow& window, TextPlotSize size,
                          DotStyle style, int precision);

// Labels are written with `precision` decimals. The picture keeps one column and one row free
// so that a terminal neither wraps nor scrolls it away.
std::vector<TextLine> render_text_plot(const PlotPicture& picture, TextPlotSize size,
                                       DotStyle style, int precision);
