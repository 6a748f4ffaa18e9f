// plot/curve_sampler.cpp — one parse, then each statement evaluated per sample position.
#include "plot/curve_sampler.h"

#include <cmath>
#include <limits>

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/parser.h"
#include "expr/segment_builder.h"
#include "expr/program_expression.h"
#include "platform/stop_request.h"

namespace {

// Returns nonzero once a stop has been requested, by Ctrl+C or by a terminating signal, whose
// handler raises the same request.
int interrupt_breaker(Expression*) { return platform::stop_requested() ? 1 : 0; }

// The statements of the text as the user wrote them, for the legend.
std::vector<std::string> statement_texts(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        // Each ";" closes a part, even an empty one, while the text after the last ";" counts only
        // if there is some: "x;x^2" and "x;x^2;" both give two labels.
        if (c != ';') {
            part += c;
            continue;
        }
        parts.push_back(part);
        part.clear();
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

struct CurveSampler::State {
    ExpressionInX in_x;
    std::vector<std::string> labels;
};

CurveSampler::CurveSampler() : state_(std::make_unique<State>()) {}
CurveSampler::~CurveSampler() = default;

bool CurveSampler::parse(const std::string& text) {
    if (!parse_expression_in_x(text, interrupt_breaker, state_->in_x)) return false;
    Expression* e = state_->in_x.expression.get();
    compile_statements_apart(*e);  // each curve its own segment, made native as it is sampled
    state_->labels = statement_texts(text);
    return true;
}

// Counts the statements under the root node; 0 while no expression has been parsed.
std::size_t CurveSampler::curve_count() const {
    const Expression* e = state_->in_x.expression.get();
    return e && e->root ? static_cast<std::size_t>(e->root[0].count) : 0;
}

// Appends to `out` and leaves the series already there alone. With a data series in front, `first`
// is 1 and curve 0 fills out[1].
EngineError CurveSampler::sample(const std::vector<double>& x, std::vector<PlotSeries>& out) {
    Expression* e = state_->in_x.expression.get();
    const std::size_t count = curve_count();
    const std::size_t first = out.size();
    for (std::size_t c = 0; c < count; ++c) {
        PlotSeries s;
        // The labels come from splitting the text, the count from the parser. Should the two
        // differ, a label could land on the wrong curve, so every curve gets a numbered name
        // instead.
        s.label = c < state_->labels.size() && state_->labels.size() == count
                      ? state_->labels[c] : "curve " + std::to_string(c + 1);
        s.x = x;
        // Starting from NaN makes each position that fails, or is not reached before an interrupt,
        // a gap.
        s.y.assign(x.size(), std::numeric_limits<double>::quiet_NaN());
        out.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        *state_->in_x.x = x[i];
        // All statements run at one x, in their written order, before x moves on.
        for (std::size_t c = 0; c < count; ++c) {
            double value = 0;
            const EngineError code = evaluate_node(e, e->root[0].children, static_cast<int>(c), &value);
            // Only an interrupt ends the sampling; other errors cost one sample of one curve.
            if (code == EngineError::Interrupted) return code;
            if (!failed(code) && std::isfinite(value)) out[first + c].y[i] = value;
        }
    }
    return EngineError::Ok;
}
