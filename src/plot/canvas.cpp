// plot/canvas.cpp — dots, clipped lines and the braille and ASCII glyphs of a cell.
#include "plot/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Braille dot bits by position in the cell: dots 1-2-3-7 down the left, 4-5-6-8 down the right.
constexpr std::uint8_t braille_bit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Eight marks and the closing NUL, so series_mark divides by sizeof minus 1: series 7 gets '&',
// series 8 starts over with '*'.
constexpr char marks[] = "*+ox#@%&";

// Liang–Barsky: shortens the segment to the box [0, w] × [0, h]; false when nothing is left.
bool clip(double& x0, double& y0, double& x1, double& y1, double w, double h) {
    // Points on the segment are start + t * (dx, dy). Each edge i demands t * p[i] <= q[i], which
    // raises t0 where the segment enters the box and lowers t1 where it leaves. With w = 10, a
    // line from x = -5 to 15 gets t0 = 5/20 = 0.25 and t1 = 15/20 = 0.75, hence x from 0 to 10.
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, w - x0, y0, h - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment lies wholly outside it, or the edge sets no limit.
        // Dividing by p[i] is not possible here.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The end point goes first, because both ends are computed from the old x0 and y0.
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = x0 + t0 * dx;
    y0 = y0 + t0 * dy;
    return true;
}

}  // namespace

char series_mark(int series) { return marks[static_cast<unsigned>(series) % (sizeof marks - 1)]; }

Canvas::Canvas(int columns, int rows, DotStyle style)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)), style_(style),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

void Canvas::set_dot(int x, int y, int owner) {
    if (x < 0 || y < 0 || x >= dot_columns() || y >= dot_rows()) return;
    // In braille, dot (5, 6) falls in cell column 2, row 1, at position x 1, y 2 of that cell: bit
    // 0x20.
    Cell& cell = cells_[index(x / cell_width(), y / cell_height())];
    if (style_ == DotStyle::Braille) cell.dots |= braille_bit[y % 4][x % 2];
    else cell.dots = 1;
    // An axis dot claims only an empty cell; a series takes the cell from whoever had it. Bits
    // already set stay, so they are shown under the new owner.
    if (owner != axis_owner || cell.owner == no_owner) cell.owner = owner;
}

void Canvas::line(double x0, double y0, double x1, double y1, int owner) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    if (!clip(x0, y0, x1, y1, dot_columns() - 1, dot_rows() - 1)) return;
    // Inside the grid now, so the step count and the rounded positions fit an int.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
    // At most one dot per step along the longer side, so the line has no holes. A zero-length line
    // has 0 steps and still sets one dot, which draw uses for single points.
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        set_dot(static_cast<int>(std::lround(x0 + t * (x1 - x0))),
                static_cast<int>(std::lround(y0 + t * (y1 - y0))), owner);
    }
}

void Canvas::draw(const PlotPicture& picture) {
    const PlotWindow& w = picture.window;
    const double width = dot_columns() - 1, height = dot_rows() - 1;
    // Needs a window with x_min < x_max and y_min < y_max, or this divides by zero.
    const double x_scale = width / (w.x_max - w.x_min), y_scale = height / (w.y_max - w.y_min);
    auto dot_x = [&](double x) { return (x - w.x_min) * x_scale; };
    // Dot rows count downwards, so y_max is row 0. For y from -10 to 10 on 41 dot rows, y = 5
    // lands on row 5 * 40 / 20 = 10.
    auto dot_y = [&](double y) { return (w.y_max - y) * y_scale; };

    // Only a zero strictly inside the window gets a line; a window starting at 0 has none on its
    // border.
    if (w.y_min < 0 && w.y_max > 0) line(0, dot_y(0), width, dot_y(0), axis_owner);
    if (w.x_min < 0 && w.x_max > 0) line(dot_x(0), 0, dot_x(0), height, axis_owner);

    const double tallest_step = w.y_max - w.y_min;
    // Curves first, data points over them.
    for (int pass = 0; pass < 2; ++pass)
    for (std::size_t s = 0; s < picture.series.size(); ++s) {
        const PlotSeries& series = picture.series[s];
        if (series.points != (pass == 1)) continue;
        const int owner = static_cast<int>(s);
        const std::size_t n = std::min(series.x.size(), series.y.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double y = series.y[i];
            if (!std::isfinite(y)) continue;
            // No right-hand neighbour to join: a single dot keeps a lone sample between two gaps
            // visible.
            if (series.points || i + 1 == n || !std::isfinite(series.y[i + 1])) {
                line(dot_x(series.x[i]), dot_y(y), dot_x(series.x[i]), dot_y(y), owner);
                continue;
            }
            if (std::fabs(series.y[i + 1] - y) > tallest_step) continue;  // an asymptote's jump
            line(dot_x(series.x[i]), dot_y(y), dot_x(series.x[i + 1]), dot_y(series.y[i + 1]),
                 owner);
        }
    }
}

std::string Canvas::glyph(int column, int row) const {
    const Cell& cell = cells_[index(column, row)];
    if (cell.owner == no_owner) return " ";
    if (style_ == DotStyle::Ascii) return std::string(1, cell.owner == axis_owner ? '.' : series_mark(cell.owner));
    // U+2800 + dots, as three UTF-8 bytes.
    const unsigned code = 0x2800u + cell.dots;
    // The left column filled is dots 0x47, so U+2847, sent as E2 A1 87.
    return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
}
