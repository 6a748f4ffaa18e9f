// plot/canvas.h — a grid of character cells that series draw dots and lines on: braille cells
// of 2 × 4 dots in a terminal that shows Unicode, one dot per cell in plain ASCII otherwise.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "plot/plot_model.h"

enum class DotStyle : std::uint8_t { Braille, Ascii };

class Canvas {
public:
    static constexpr int axis_owner = -2;  // the zero lines, drawn under every series
    static constexpr int no_owner = -1;

    Canvas(int columns, int rows, DotStyle style);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int dot_columns() const { return columns_ * cell_width(); }
    int dot_rows() const { return rows_ * cell_height(); }

    // Dots outside the grid are ignored; a series' dot takes the cell from the axis.
    void set_dot(int x, int y, int owner);
    // A straight line between two dot positions (any doubles: it is clipped to the grid first).
    void line(double x0, double y0, double x1, double y1, int owner);

    // The series of the window drawn in dot space: curves as lines between neighbouring finite
    // samples (no line across a gap or across a jump taller than the window), data as dots,
    // the zero lines of the window under them.
    void draw(const PlotPicture& picture);

    // The cell's text (UTF-8 for braille; a space when empty) and who drew it last.
    std::string glyph(int column, int row) const;
    int owner(int column, int row) const { return cells_[index(column, row)].owner; }

private:
    struct Cell {
        std::uint8_t dots = 0;
        int owner = no_owner;
    };
    int cell_width() const { return style_ == DotStyle::Braille ? 2 : 1; }
    int cell_height() const { return style_ == DotStyle::Braille ? 4 : 1; }
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }

    int columns_, rows_;
    DotStyle style_;
    std::vector<Cell> cells_;
};

// The ASCII mark of a series (and of its legend line): one per series, cycling.
char series_mark(int series);
