// plot/svg_plot.cpp — the SVG text: fixed size, data mapped into the frame, XML-escaped labels.
#include "plot/svg_plot.h"

#include <cmath>
#include <cstdio>

namespace {

// With the margins below, the plotting area is 700 by 430 units. render_svg_plot repeats 800 and
// 500 as literal text in the svg tag and the background rectangle, so a change of size has to be
// made there as well.
constexpr double width = 800, height = 500;
constexpr double left = 80, right = 20, top = 20, bottom = 50;
constexpr int ticks = 5;
// Indexed modulo its length, so the ninth series gets the first colour again.
constexpr const char* palette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                   "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

std::string coordinate(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string label(double v, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision, v);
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

// Turns data coordinates into SVG units. Both window ranges must be non-zero, because they are
// divisors. With x from 0 to 10, x = 5 gives 80 + 0.5 * 700 = 430. SVG's y grows downwards, so py
// measures from y_max: y_max lands on 20 and y_min on 450.
struct Mapping {
    PlotWindow w;
    double px(double x) const { return left + (x - w.x_min) / (w.x_max - w.x_min) * (width - left - right); }
    double py(double y) const { return top + (w.y_max - y) / (w.y_max - w.y_min) * (height - top - bottom); }
    bool inside(double y) const { return y >= w.y_min && y <= w.y_max; }
};

std::string frame(const Mapping& m, int precision) {
    std::string s = "<rect x=\"" + coordinate(left) + "\" y=\"" + coordinate(top) + "\" width=\"" +
                    coordinate(width - left - right) + "\" height=\"" +
                    coordinate(height - top - bottom) + "\" fill=\"none\" stroke=\"#000\"/>\n";
    for (int i = 0; i < ticks; ++i) {
        // Dividing by ticks - 1 puts a tick on both ends: the fractions are 0, 0.25, 0.5, 0.75 and
        // 1. One pass of the loop draws the x tick and the y tick for the same fraction.
        const double f = static_cast<double>(i) / (ticks - 1);
        const double x = m.w.x_min + (m.w.x_max - m.w.x_min) * f;
        const double y = m.w.y_min + (m.w.y_max - m.w.y_min) * f;
        const std::string px = coordinate(m.px(x)), py = coordinate(m.py(y));
        s += "<line x1=\"" + px + "\" y1=\"" + coordinate(height - bottom) + "\" x2=\"" + px +
             "\" y2=\"" + coordinate(height - bottom + 6) + "\" stroke=\"#000\"/>\n";
        s += "<text x=\"" + px + "\" y=\"" + coordinate(height - bottom + 22) +
             "\" text-anchor=\"middle\">" + escaped(label(x, precision)) + "</text>\n";
        s += "<line x1=\"" + coordinate(left - 6) + "\" y1=\"" + py + "\" x2=\"" + coordinate(left) +
             "\" y2=\"" + py + "\" stroke=\"#000\"/>\n";
        s += "<text x=\"" + coordinate(left - 10) + "\" y=\"" + py +
             "\" text-anchor=\"end\" dominant-baseline=\"middle\">" + escaped(label(y, precision)) +
             "</text>\n";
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

}  // namespace

std::string render_svg_plot(const PlotPicture& picture, int precision) {
    const Mapping m{picture.window};
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" viewBox=\"0 0 800 500\" "
         "font-family=\"sans-serif\" font-size=\"12\">\n";
    // Curves and points are drawn in a group that refers to this rectangle by its id "area"; the
    // two names must stay the same.
    s += "<clipPath id=\"area\"><rect x=\"" + coordinate(left) + "\" y=\"" + coordinate(top) +
         "\" width=\"" + coordinate(width - left - right) + "\" height=\"" +
         coordinate(height - top - bottom) + "\"/></clipPath>\n";
    s += "<rect width=\"800\" height=\"500\" fill=\"#fff\"/>\n";
    s += frame(m, precision);
    s += "<g clip-path=\"url(#area)\" fill=\"none\" stroke-width=\"1.5\">\n";
    for (std::size_t i = 0; i < picture.series.size(); ++i) {
        const PlotSeries& series = picture.series[i];
        // The legend loop below picks its colour with the same index expression, which is what
        // ties a legend entry to its curve.
        const std::string color = palette[i % std::size(palette)];
        if (series.points) {
            s += "<g fill=\"" + color + "\">\n";
            // Stops at the shorter of x and y. Points above or below the window are left out here,
            // while the x position is not tested and is left to the clip path.
            for (std::size_t k = 0; k < series.x.size() && k < series.y.size(); ++k)
                if (std::isfinite(series.y[k]) && m.inside(series.y[k]))
                    s += "<circle cx=\"" + coordinate(m.px(series.x[k])) + "\" cy=\"" +
                         coordinate(m.py(series.y[k])) + "\" r=\"3\"/>\n";
            s += "</g>\n";
        } else {
            s += "<path stroke=\"" + color + "\" d=\"" + curve_path(m, series) + "\"/>\n";
        }
    }
    // The clipped group ends before the legend, so legend text is not cut at the frame.
    s += "</g>\n";
    for (std::size_t i = 0; i < picture.series.size(); ++i) {
        // One legend row every 18 units: the first at y = 36, the second at 54. The colour sample
        // runs from x = 610 to 630 and the text starts at 636.
        const double y = top + 16 + 18 * static_cast<double>(i);
        const std::string color = palette[i % std::size(palette)];
        s += "<line x1=\"" + coordinate(width - right - 170) + "\" y1=\"" + coordinate(y) + "\" x2=\"" +
             coordinate(width - right - 150) + "\" y2=\"" + coordinate(y) + "\" stroke=\"" + color +
             "\" stroke-width=\"2\"/>\n";
        s += "<text x=\"" + coordinate(width - right - 144) + "\" y=\"" + coordinate(y) +
             "\" dominant-baseline=\"middle\">" + escaped(picture.series[i].label) + "</text>\n";
    }
    s += "</svg>\n";
    return s;
}
