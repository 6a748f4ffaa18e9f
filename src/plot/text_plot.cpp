// plot/text_plot.cpp — framing the canvas: axis labels, axes and legend.
#include "plot/text_plot.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int min_canvas_columns = 9, min_canvas_rows = 3;
constexpr int frame_rows = 3;  // the x axis, its labels, the line left free

// Past this length the fixed form would crowd out the canvas: the exponent form instead.
constexpr std::size_t longest_fixed_label = 24;

std::string formatted(bool exponent, int precision, double v) {
    char text[512];  // the fixed form of the largest double with 100 decimals fits
    if (exponent) std::snprintf(text, sizeof text, "%.*e", precision, v);
    else std::snprintf(text, sizeof text, "%.*f", precision, v);
    return text;
}

std::string number_label(double v, int precision) {
    std::string label = formatted(false, precision, v);
    if (label.size() > longest_fixed_label) label = formatted(true, precision, v);
    // A value that rounds to zero is shown as 0, not as -0.
    if (label[0] == '-' && label.find_first_not_of("-0.") == std::string::npos) label.erase(0, 1);
    return label;
}

// Odd counts put a cell at the exact middle of the axis, where its label goes.
int odd_at_most(int n) { return n % 2 == 0 ? n - 1 : n; }

struct Frame {
    std::string labels[3];  // top, middle, bottom of the y axis
    int label_width = 0;
    int canvas_columns = 0, canvas_rows = 0;
};

// The legend (a line per series) takes rows; the y labels of the window take columns.
Frame frame_for(std::size_t series_count, const PlotWindow& w, TextPlotSize size, int precision) {
    Frame f;
    const int legend = static_cast<int>(series_count);
    f.canvas_rows = odd_at_most(std::max(size.rows - frame_rows - legend, min_canvas_rows));
    const int middle = (f.canvas_rows - 1) / 2;
    f.labels[0] = number_label(w.y_max, precision);
    f.labels[1] = number_label(w.y_max - (w.y_max - w.y_min) * (middle / (f.canvas_rows - 1.0)), precision);
    f.labels[2] = number_label(w.y_min, precision);
    for (const std::string& l : f.labels) f.label_width = std::max<int>(f.label_width, static_cast<int>(l.size()));
    f.canvas_columns = odd_at_most(std::max(size.columns - f.label_width - 3, min_canvas_columns));
    return f;
}

std::string padded_left(const std::string& text, int width) {
    return std::string(static_cast<std::size_t>(std::max(width - static_cast<int>(text.size()), 0)), ' ') + text;
}

// The canvas row as runs of one owner each.
TextLine canvas_line(const Canvas& canvas, int row, std::string prefix) {
    TextLine line{{std::move(prefix), -1}};
    for (int c = 0; c < canvas.columns(); ++c) {
        const int owner = canvas.owner(c, row);
        const int series = owner >= 0 ? owner : -1;
        if (line.back().series != series) line.push_back({"", series});
        line.back().text += canvas.glyph(c, row);
    }
    std::string& tail = line.back().text;  // no blanks at the end of a line
    if (line.back().series < 0) tail.erase(tail.find_last_not_of(' ') + 1);
    return line;
}

// x labels under the axis: the left end, the middle and the right end, where they fit.
std::string x_label_line(const PlotWindow& w, int columns, int precision) {
    std::string line(static_cast<std::size_t>(columns), ' ');
    auto put = [&](const std::string& text, int at) {
        if (at < 0 || at + static_cast<int>(text.size()) > columns) return false;
        for (int i = -1; i <= static_cast<int>(text.size()); ++i)  // keep a blank between labels
            if (at + i >= 0 && at + i < columns && line[static_cast<std::size_t>(at + i)] != ' ') return false;
        line.replace(static_cast<std::size_t>(at), text.size(), text);
        return true;
    };
    const std::string left = number_label(w.x_min, precision), right = number_label(w.x_max, precision);
    const int middle = (columns - 1) / 2;
    const std::string centre = number_label(w.x_min + (w.x_max - w.x_min) * (middle / (columns - 1.0)), precision);
    put(left, 0);
    put(right, columns - static_cast<int>(right.size()));
    put(centre, middle - static_cast<int>(centre.size()) / 2);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string legend_label(const std::string& label, int room) {
    if (static_cast<int>(label.size()) <= room || room < 4) return label;
    return label.substr(0, static_cast<std::size_t>(room - 3)) + "...";
}

}  // namespace

int text_plot_dot_columns(std::size_t series_count, const PlotWindow& window, TextPlotSize size,
                          DotStyle style, int precision) {
    return frame_for(series_count, window, size, precision).canvas_columns *
           (style == DotStyle::Braille ? 2 : 1);
}

std::vector<TextLine> render_text_plot(const PlotPicture& picture, TextPlotSize size,
                                       DotStyle style, int precision) {
    const Frame f = frame_for(picture.series.size(), picture.window, size, precision);
    Canvas canvas(f.canvas_columns, f.canvas_rows, style);
    canvas.draw(picture);

    std::vector<TextLine> lines;
    const int middle = (f.canvas_rows - 1) / 2;
    for (int r = 0; r < f.canvas_rows; ++r) {
        const int which = r == 0 ? 0 : r == f.canvas_rows - 1 ? 2 : r == middle ? 1 : -1;
        const std::string label = which < 0 ? "" : f.labels[which];
        lines.push_back(canvas_line(canvas, r, padded_left(label, f.label_width) + " |"));
    }
    const std::string indent(static_cast<std::size_t>(f.label_width), ' ');
    lines.push_back({{indent + " +" + std::string(static_cast<std::size_t>(f.canvas_columns), '-'), -1}});
    lines.push_back({{indent + "  " + x_label_line(picture.window, f.canvas_columns, precision), -1}});
    const std::string braille_mark = "\xE2\xA0\xA4\xE2\xA0\xA4";  // two braille cells: a dash
    for (std::size_t s = 0; s < picture.series.size(); ++s) {
        const int series = static_cast<int>(s);
        const std::string mark = style == DotStyle::Braille ? braille_mark : std::string(1, series_mark(series));
        lines.push_back({{indent + "  ", -1},
                         {mark, series},
                         {" " + legend_label(picture.series[s].label, size.columns - f.label_width - 8), -1}});
    }
    return lines;
}
