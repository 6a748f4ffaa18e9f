// numtools/function_of_x.cpp — one parse over copied variables, then the engine's
// repeated-evaluation path per value of x.
#include "numtools/function_of_x.h"

#include <cerrno>
#include <cfenv>

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/parser.h"
#include "expr/program_expression.h"
#include "numtools/tool_output.h"
#include "platform/stop_request.h"
#include "shell/output.h"

namespace {

// Parses an expression in x once, then evaluates it for one x after another by storing each value
// through a pointer into the parsed state. A parse has to succeed before value or math_failure is
// called, since both use the variable and the expression it fills in. The breaker given to the
// parse lets a pending stop request end an evaluation.
int stop_breaker(Expression*) { return platform::stop_requested() ? 1 : 0; }

}  // namespace

struct FunctionOfX::State {
    ExpressionInX in_x;
};

FunctionOfX::FunctionOfX() : state_(std::make_unique<State>()) {}
FunctionOfX::~FunctionOfX() = default;

bool FunctionOfX::parse(const std::string& text) {
    return parse_expression_in_x(text, stop_breaker, state_->in_x);
}

EngineError FunctionOfX::value(double x, double& y) {
    *state_->in_x.x = x;
    return evaluate_expression(state_->in_x.expression.get(), &y);
}

FunctionOfX::MathFailure FunctionOfX::math_failure(double x) {
    double y = 0;
    // The floating-point flags are sticky and a successful call need not reset errno, so leftovers
    // of earlier work have to go before x is evaluated again.
    std::feclearexcept(FE_ALL_EXCEPT);
    errno = 0;
    // A pole such as log(0) can set ERANGE as an overflow does; the divide-by-zero flag tells it
    // apart and makes it Domain.
    if (value(x, y) != EngineError::MathDomainError || errno != ERANGE ||
        std::fetestexcept(FE_INVALID | FE_DIVBYZERO))
        return MathFailure::Domain;
    if (std::fetestexcept(FE_OVERFLOW)) return MathFailure::Overflow;
    return std::fetestexcept(FE_UNDERFLOW) ? MathFailure::Underflow : MathFailure::Domain;
}

void report_evaluation_end(EngineError code, const char* stopped_message) {
    if (code == EngineError::Interrupted) {
        report_stop(stopped_message);
        return;
    }
    report_eval_error(code);
}
