// bench/plot_bench.cpp — drawing a full plot: 8 curves of 2,000 samples each, fitted, drawn on
// an 80 × 24 picture in braille and in ASCII, and as SVG text.
#include <benchmark/benchmark.h>

#include <cmath>

#include "plot/plot_window.h"
#include "plot/svg_plot.h"
#include "plot/text_plot.h"

namespace {

PlotPicture eight_curves() {
    PlotPicture p;
    const std::vector<double> x = sample_positions(-10, 10, 2000);
    for (int c = 0; c < 8; ++c) {
        PlotSeries s{"curve", x, {}, false};
        // Curve c has amplitude c + 1 and angular frequency (c + 1) / 4, a floating-point division
        // because v comes first: c = 1 gives 2·sin(v / 2). The comparison acts as a factor of 0 or
        // 1, so only the last curve gets the steep tangent.
        for (double v : x) s.y.push_back(std::sin(v * (c + 1) / 4) * (c + 1) + std::tan(v) * (c == 7));
        p.series.push_back(std::move(s));
    }
    // The two zeros are a y range still to be set; both benchmarks call fit_y_range before
    // drawing.
    p.window = {-10, 10, 0, 0};
    return p;
}

void BM_TextPlot(benchmark::State& state) {
    PlotPicture p = eight_curves();
    const DotStyle style = state.range(0) ? DotStyle::Braille : DotStyle::Ascii;
    for (auto _ : state) {
        // Fitting sits inside the timed loop, so its cost is part of the figure.
        fit_y_range(p.series, p.window.y_min, p.window.y_max);
        benchmark::DoNotOptimize(render_text_plot(p, {80, 24}, style, 2));
    }
}
BENCHMARK(BM_TextPlot)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SvgPlot(benchmark::State& state) {
    PlotPicture p = eight_curves();
    for (auto _ : state) {
        fit_y_range(p.series, p.window.y_min, p.window.y_max);
        benchmark::DoNotOptimize(render_svg_plot(p));
    }
}
BENCHMARK(BM_SvgPlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
