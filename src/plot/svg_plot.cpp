// plot/svg_plot.cpp — the SVG text: fixed size, data mapped into the frame, XML-escaped labels.
#include "plot/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/axis_ticks.h"

namespace {

constexpr double width = 800, height = 500;
constexpr double top = 20;
constexpr double axis_labels = 50;   // under the plotting area: the ticks and their labels
constexpr double legend_row = 18;    // under those: the legend, a row per series
constexpr double label_char = 8;     // the width of a label's character, at most about
constexpr int most_ticks = 7;
// Indexed modulo its length, so the ninth series gets the first colour again.
constexpr const char* palette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                   "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

std::string coordinate(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Labels can hold markup characters, as in the expression x<2, which would break the XML if copied
// as they are. Working byte by byte leaves multi-byte UTF-8 characters intact.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The plotting area: the y labels take the room on its left, the x labels and the legend the
// room under it (and half the last x label the room on its right), so no label or legend line
// ever covers a curve.
struct Mapping {
    PlotWindow w;
    double left, right, bottom;
    double px(double x) const { return left + (x - w.x_min) / (w.x_max - w.x_min) * (width - left - right); }
    double py(double y) const { return top + (w.y_max - y) / (w.y_max - w.y_min) * (height - top - bottom); }
    bool inside(double y) const { return y >= w.y_min && y <= w.y_max; }
};

std::string frame(const Mapping& m, const AxisTicks& x_ticks, const AxisTicks& y_ticks) {
    const double left = m.left, axis = height - m.bottom;
    std::string s = "<rect x=\"" + coordinate(left) + "\" y=\"" + coordinate(top) + "\" width=\"" +
                    coordinate(width - left - m.right) + "\" height=\"" +
                    coordinate(axis - top) + "\" fill=\"none\" stroke=\"#000\"/>\n";
    for (std::size_t i = 0; i < x_ticks.values.size(); ++i) {
        const std::string px = coordinate(m.px(x_ticks.values[i]));
        s += "<line x1=\"" + px + "\" y1=\"" + coordinate(axis) + "\" x2=\"" + px +
             "\" y2=\"" + coordinate(axis + 6) + "\" stroke=\"#000\"/>\n";
        s += "<text x=\"" + px + "\" y=\"" + coordinate(axis + 22) + "\" text-anchor=\"middle\">" +
             escaped(x_ticks.labels[i]) + "</text>\n";
    }
    for (std::size_t i = 0; i < y_ticks.values.size(); ++i) {
        const std::string py = coordinate(m.py(y_ticks.values[i]));
        s += "<line x1=\"" + coordinate(left - 6) + "\" y1=\"" + py + "\" x2=\"" + coordinate(left) +
             "\" y2=\"" + py + "\" stroke=\"#000\"/>\n";
        s += "<text x=\"" + coordinate(left - 10) + "\" y=\"" + py +
             "\" text-anchor=\"end\" dominant-baseline=\"middle\">" + escaped(y_ticks.labels[i]) +
             "</text>\n";
    }
    return s;
}

// The legend's rows under the x labels: a stroke of the series' colour and its label.
std::string legend(const PlotPicture& picture, const Mapping& m) {
    std::string s;
    for (std::size_t i = 0; i < picture.series.size(); ++i) {
        const double y = height - m.bottom + axis_labels + legend_row * (static_cast<double>(i) + 0.5);
        const std::string color = palette[i % std::size(palette)];
        s += "<line x1=\"" + coordinate(m.left) + "\" y1=\"" + coordinate(y) + "\" x2=\"" +
             coordinate(m.left + 20) + "\" y2=\"" + coordinate(y) + "\" stroke=\"" + color +
             "\" stroke-width=\"2\"/>\n";
        s += "<text x=\"" + coordinate(m.left + 26) + "\" y=\"" + coordinate(y) +
             "\" dominant-baseline=\"middle\">" + escaped(picture.series[i].label) + "</text>\n";
    }
    return s;
}

// "M x y L x y …", a new "M" after each gap; empty when nothing is drawn.
std::string curve_path(const Mapping& m, const PlotSeries& s) {
    std::string d;
    bool pen_down = false;
    double previous = 0;
    // A step between neighbouring samples larger than the whole window height counts as a break,
    // as at a pole of tan(x). With y from -1 to 1, going from 0.9 to -5 is a step of 5.9 > 2 and
    // starts a new "M".
    const double tallest_step = m.w.y_max - m.w.y_min;
    for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
        const double y = s.y[i];
        if (!std::isfinite(y)) {
            pen_down = false;
            continue;
        }
        if (pen_down && std::fabs(y - previous) > tallest_step) pen_down = false;  // a jump
        // Points far outside are pulled to just beyond the frame, which the clip path hides.
        const double clamped =
            std::fmax(m.w.y_min - tallest_step, std::fmin(y, m.w.y_max + tallest_step));
        // A value of 1e9 in a window from -1 to 1 is clamped to 3 and drawn at y = -410, which
        // keeps the numbers in the path short. The separating blank is left out only at the very
        // start of the path.
        d += (pen_down ? " L" : (d.empty() ? "M" : " M")) + coordinate(m.px(s.x[i])) + " " +
             coordinate(m.py(clamped));
        pen_down = true;
        // The unclamped value is kept, so the next jump test compares true heights rather than
        // clamped ones.
        previous = y;
    }
    return d;
}

// The characters of the longest label.
double widest(const AxisTicks& ticks) {
    std::size_t most = 0;
    for (const std::string& label : ticks.labels) most = std::max(most, label.size());
    return static_cast<double>(most);
}

}  // namespace

std::string render_svg_plot(const PlotPicture& picture) {
    const PlotWindow& w = picture.window;
    const AxisTicks x_ticks = round_ticks(w.x_min, w.x_max, most_ticks);
    const AxisTicks y_ticks = round_ticks(w.y_min, w.y_max, most_ticks);
    const Mapping m{w, std::max(80.0, 16 + label_char * widest(y_ticks)),
                    std::max(20.0, 4 + label_char * widest(x_ticks) / 2),
                    axis_labels + legend_row * static_cast<double>(picture.series.size())};
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" viewBox=\"0 0 800 500\" "
         "font-family=\"sans-serif\" font-size=\"12\">\n";
    s += "<clipPath id=\"area\"><rect x=\"" + coordinate(m.left) + "\" y=\"" + coordinate(top) +
         "\" width=\"" + coordinate(width - m.left - m.right) + "\" height=\"" +
         coordinate(height - top - m.bottom) + "\"/></clipPath>\n";
    s += "<rect width=\"800\" height=\"500\" fill=\"#fff\"/>\n";
    s += frame(m, x_ticks, y_ticks);
    s += "<g clip-path=\"url(#area)\" fill=\"none\" stroke-width=\"1.5\">\n";
    for (std::size_t i = 0; i < picture.series.size(); ++i) {
        const PlotSeries& series = picture.series[i];
        const std::string color = palette[i % std::size(palette)];
        if (series.points) {
            s += "<g fill=\"" + color + "\">\n";
            for (std::size_t k = 0; k < series.x.size() && k < series.y.size(); ++k)
                if (std::isfinite(series.y[k]) && m.inside(series.y[k]))
                    s += "<circle cx=\"" + coordinate(m.px(series.x[k])) + "\" cy=\"" +
                         coordinate(m.py(series.y[k])) + "\" r=\"3\"/>\n";
            s += "</g>\n";
        } else {
            s += "<path stroke=\"" + color + "\" d=\"" + curve_path(m, series) + "\"/>\n";
        }
    }
    s += "</g>\n";
    s += legend(picture, m);
    s += "</svg>\n";
    return s;
}
