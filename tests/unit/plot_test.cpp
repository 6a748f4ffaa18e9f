// The plot's pieces without the program around them: the fitted window, the canvas and the
// sampler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "expr/engine_lists.h"
#include "expr/segment_builder.h"
#include "plot/axis_ticks.h"
#include "plot/canvas.h"
#include "plot/curve_sampler.h"
#include "plot/plot_window.h"
#include "plot/svg_plot.h"
#include "plot/text_plot.h"

namespace {

constexpr double gap = std::numeric_limits<double>::quiet_NaN();  // a NaN sample

PlotSeries curve(const std::vector<double>& x, double (*f)(double)) {
    PlotSeries s{"f", x, {}, false};
    for (double v : x) s.y.push_back(f(v));
    return s;
}

// The rows (top first) drawn in each column of the canvas, as one string per column.
std::vector<std::string> drawn_columns(const Canvas& c, int owner) {
    std::vector<std::string> columns(static_cast<std::size_t>(c.columns()));
    for (int col = 0; col < c.columns(); ++col)
        for (int row = 0; row < c.rows(); ++row)
            if (c.owner(col, row) == owner) columns[static_cast<std::size_t>(col)] += static_cast<char>('a' + row);
    return columns;
}

}  // namespace

TEST(PlotWindow, FitsThePercentilesOfTheFiniteValues) {
    const std::vector<double> x = sample_positions(-10, 10, 201);
    ASSERT_EQ(x.size(), 201u);
    EXPECT_EQ(x.front(), -10);
    EXPECT_EQ(x.back(), 10);
    struct Case {
        const char* name;
        double (*f)(double);
        double low, high;  // the fitted range, to 1e-9
    };
    const Case cases[] = {
        // p2 and p98 of -10..10 in steps of 0.1 are ±9.6, widened by 5% of 19.2.
        {"line", [](double v) { return v; }, -10.56, 10.56},
        // Each square but 0 comes twice: p2 = 0.2², p98 = 9.8², widened by 5% of 96.
        {"parabola", [](double v) { return v * v; }, 0.04 - 4.8, 96.04 + 4.8},
        {"constant", [](double) { return 3.0; }, 2, 4},
        {"all NaN", [](double) { return gap; }, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double low = 0, high = 0;
        fit_y_range({curve(x, c.f)}, low, high);
        EXPECT_NEAR(low, c.low, 1e-9);
        EXPECT_NEAR(high, c.high, 1e-9);
    }
    // tan's spikes fall outside the percentiles; data points are always inside.
    double low = 0, high = 0;
    fit_y_range({curve(x, [](double v) { return std::tan(v); })}, low, high);
    EXPECT_LT(high, 40);
    EXPECT_GT(low, -40);
    PlotSeries data{"data", {0, 1}, {-500, 500}, true};
    fit_y_range({curve(x, [](double v) { return v; }), data}, low, high);
    EXPECT_LE(low, -500);
    EXPECT_GE(high, 500);
}

TEST(PlotCanvas, DrawsLinesAndLeavesGaps) {
    const PlotWindow window{-1, 1, -1, 1};
    auto drawn = [&](PlotSeries s) {
        Canvas canvas(9, 9, DotStyle::Ascii);
        canvas.draw({{std::move(s)}, window});
        return drawn_columns(canvas, 0);
    };
    const std::vector<double> x = sample_positions(-1, 1, 9);
    // The diagonal: one cell per column, from the bottom left to the top right.
    EXPECT_EQ(drawn(curve(x, [](double v) { return v; })),
              (std::vector<std::string>{"i", "h", "g", "f", "e", "d", "c", "b", "a"}));
    // 1/x: no line across the pole at x = 0, where the sample itself is a gap.
    const auto pole = drawn(curve(x, [](double v) { return v == 0 ? gap : 0.25 / v; }));
    EXPECT_EQ(pole[4], "");
    for (const auto& column : pole) EXPECT_LE(column.size(), 3u);
    // A jump taller than the window is not joined; data points are single dots.
    EXPECT_EQ(drawn({"jump", {-1, 1}, {-0.9, 5}, false})[4], "");
    EXPECT_EQ(drawn({"data", {-1, 0, 1}, {1, 0, -1}, true}),
              (std::vector<std::string>{"a", "", "", "", "e", "", "", "", "i"}));
    // Values far outside are clipped, never converted out of range.
    EXPECT_EQ(drawn({"huge", {-1, 1}, {-1e300, 1e300}, false})[0], "");
}

// Labels: the layout's decimals, the exponent form once that text would crowd out the canvas
// (the fixed text of 1e300 has 301 digits), and a middle label that does not overflow.
TEST(TextPlot, LabelsOfHugeWindowsTakeTheExponentForm) {
    auto text = [](const TextLine& line) {
        std::string all;
        for (const TextRun& run : line) all += run.text;
        return all;
    };
    struct Case {
        PlotWindow window;
        const char *top, *middle_x;
    };
    const double half_max = std::numeric_limits<double>::max() / 2;
    const Case cases[] = {
        {{-10, 10, -1, 1}, " 1.00 |", "0.00"},
        {{0, 10, -1e300, 1e300}, " 1.00e+300 |", "5.00"},
        {{-half_max, half_max, -1, 1}, " 1.00 |", " 0.00 "},
    };
    for (const Case& c : cases) {
        const std::vector<TextLine> lines =
            render_text_plot({{{"f", {0}, {0}, true}}, c.window}, {60, 12}, DotStyle::Ascii, 2);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(text(lines[0]).rfind(c.top, 0), 0u) << text(lines[0]);
        const std::string x_labels = text(lines[lines.size() - 2]);
        EXPECT_NE(x_labels.find(c.middle_x), std::string::npos) << x_labels;
        EXPECT_EQ(x_labels.find("inf"), std::string::npos) << x_labels;
    }
}

TEST(PlotCanvas, BrailleCellsHoldTwoByFourDots) {
    Canvas canvas(1, 1, DotStyle::Braille);
    EXPECT_EQ(canvas.dot_columns(), 2);
    EXPECT_EQ(canvas.dot_rows(), 4);
    EXPECT_EQ(canvas.glyph(0, 0), " ");
    canvas.set_dot(0, 0, 0);
    EXPECT_EQ(canvas.glyph(0, 0), "\xE2\xA0\x81");  // dot 1
    canvas.set_dot(1, 3, 0);
    EXPECT_EQ(canvas.glyph(0, 0), "\xE2\xA2\x81");  // dots 1 and 8
    canvas.set_dot(2, 0, 0);                        // outside: ignored
    EXPECT_EQ(canvas.owner(0, 0), 0);
}

TEST(PlotSampler, EachStatementIsACurveAndErrorsAreGaps) {
    init_engine_lists();
    CurveSampler sampler;
    ASSERT_TRUE(sampler.parse("a=2;a*x;1/x"));
    ASSERT_EQ(sampler.curve_count(), 3u);
    std::vector<PlotSeries> series;
    ASSERT_EQ(sampler.sample({-1, 0, 2}, series), EngineError::Ok);
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].label, "a=2");
    EXPECT_EQ(series[1].y, (std::vector<double>{-2, 0, 4}));
    EXPECT_EQ(series[2].y[0], -1);
    EXPECT_TRUE(std::isnan(series[2].y[1]));  // division by zero
    EXPECT_EQ(series[2].y[2], 0.5);
    free_engine_lists();
}

// Each curve runs as its own segment, native once sampled often: the walk's bits at every
// sample, gaps included.
TEST(PlotSampler, NativeCurvesGiveTheWalksValues) {
    init_engine_lists();
    std::vector<double> x;
    for (int i = -100; i <= 100; ++i) x.push_back(i / 8.0);
    std::vector<PlotSeries> runs[2];
    for (const bool segments : {false, true}) {
        set_segment_compilation(segments);
        CurveSampler sampler;
        ASSERT_TRUE(sampler.parse("a=2;a*x;1/x;if(below(x,0),-x,x^3);sin(x)*x-max(x,a);for(i=0,below(i,x),i=i+1,a=a+i)"));
        ASSERT_EQ(sampler.sample(x, runs[segments]), EngineError::Ok);
    }
    set_segment_compilation(true);
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t c = 0; c < runs[0].size(); ++c) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double walked = runs[0][c].y[i], native = runs[1][c].y[i];
            EXPECT_TRUE(std::memcmp(&walked, &native, sizeof walked) == 0) << c << " " << x[i];
        }
    }
    free_engine_lists();
}

TEST(PlotSvg, OnePathPerCurveAndEscapedLabels) {
    PlotPicture picture{{{"x<1 & y", {0, 1, 2}, {0, gap, 2}, false},
                         {"data", {0, 1}, {0, 1}, true}},
                        {0, 2, 0, 2}};
    const std::string svg = render_svg_plot(picture);
    std::size_t paths = 0;
    for (std::size_t at = 0; (at = svg.find("<path", at)) != std::string::npos; ++at) ++paths;
    EXPECT_EQ(paths, 1u);
    EXPECT_NE(svg.find("x&lt;1 &amp; y"), std::string::npos);
    // The plotting area ends at 500 - 50 - 2 legend rows of 18; the gap splits the path.
    EXPECT_NE(svg.find("d=\"M80.00 414.00 M780.00 20.00\""), std::string::npos);
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    // The legend's rows stand under the area and its x labels (y 436), clear of the curves.
    EXPECT_NE(svg.find("<text x=\"106.00\" y=\"473.00\" dominant-baseline=\"middle\">x&lt;1"), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"106.00\" y=\"491.00\" dominant-baseline=\"middle\">data"), std::string::npos);
    EXPECT_NE(svg.find(">0.0</text>"), std::string::npos);
    EXPECT_NE(svg.find(">0.5</text>"), std::string::npos);
}

// Round ticks: 1, 2 or 5 times a power of ten, two to seven of them inside the range, labels
// with the fewest decimals that tell them apart, exponents for far ranges, no "-0".
TEST(PlotTicks, RoundValuesAndShortestDistinctLabels) {
    struct Case {
        double low, high;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {-10, 10, {"-10", "-5", "0", "5", "10"}},
        {-1.09, 1.09, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        {-0.000567, 0.0011, {"-0.0005", "0.0000", "0.0005", "0.0010"}},
        {0.1, 0.37, {"0.10", "0.15", "0.20", "0.25", "0.30", "0.35"}},
        {0, 3e9, {"0.0e+00", "5.0e+08", "1.0e+09", "1.5e+09", "2.0e+09", "2.5e+09", "3.0e+09"}},
        {2e-7, 9e-7, {"2e-07", "4e-07", "6e-07", "8e-07"}},
        {1000000.001, 1000000.002, {"1000000.0010", "1000000.0012", "1000000.0014", "1000000.0016",
                                    "1000000.0018", "1000000.0020"}},
        {-1e300, 1e300, {"-1.0e+300", "-5.0e+299", "0.0e+00", "5.0e+299", "1.0e+300"}},
        {1, 1 + 1e-12, {"1.0000000000000", "1.0000000000002", "1.0000000000004", "1.0000000000006",
                        "1.0000000000008", "1.0000000000010"}},
    };
    for (const Case& c : cases) {
        const AxisTicks t = round_ticks(c.low, c.high, 7);
        EXPECT_EQ(t.labels, c.labels) << c.low << " " << c.high;
        ASSERT_EQ(t.values.size(), t.labels.size());
        EXPECT_GE(t.values.size(), 2u);
        EXPECT_LE(t.values.size(), 7u);
        const double slack = (c.high - c.low) * 1e-6;
        EXPECT_GE(t.values.front(), c.low - slack);
        EXPECT_LE(t.values.back(), c.high + slack);
    }
}
