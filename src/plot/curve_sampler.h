// plot/curve_sampler.h — the curves of one expression text, evaluated at sample positions over
// a scratch copy of the current varlist's variables: assignments in the text, x and the
// result never reach the user's variables, and nothing is saved.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "expr/engine_error.h"
#include "plot/plot_model.h"

class CurveSampler {
public:
    CurveSampler();
    ~CurveSampler();
    CurveSampler(const CurveSampler&) = delete;
    CurveSampler& operator=(const CurveSampler&) = delete;

    // Parses `text` (a ";" is added when it has none): each statement is a curve in x. False
    // after the engine's creation or parse error has been printed.
    bool parse(const std::string& text);
    std::size_t curve_count() const;

    // One series per statement, sampled at `x`: evaluation errors, NaN and infinities are
    // gaps (NaN). Interrupted when Ctrl+C stopped it; the series are then incomplete.
    EngineError sample(const std::vector<double>& x, std::vector<PlotSeries>& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};
