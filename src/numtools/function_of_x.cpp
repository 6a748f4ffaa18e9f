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

int stop_breaker(Expression*) { return platform::stop_requested() ? 1 : 0; }

}  // namespace

struct FunctionOfX::State {
    ValueListPtr variables;
    ExpressionPtr expression;
    double* x = nullptr;
};

FunctionOfX::FunctionOfX() : state_(std::make_unique<State>()) {}
FunctionOfX::~FunctionOfX() {
    state_->expression.reset();  // the tree points into the variables
}

bool FunctionOfX::parse(const std::string& text) {
    state_->variables = copy_of_current_variables();
    if (!state_->variables) {
        report_creation_error();
        return false;
    }
    ValueList* list = state_->variables.get();
    Expression* e = nullptr;
    if (failed(find_or_add_variable(list, "x", &state_->x)) ||
        failed(create_expression(&e, program_functions, list, program_constants,
                                 stop_breaker, nullptr))) {
        report_creation_error();
        return false;
    }
    state_->expression.reset(e);
    std::string source = text;
    if (source.empty() || source.back() != ';') source += ';';
    if (failed(parse_expression(e, source.c_str()))) {
        report_parse_error(e);
        return false;
    }
    return true;
}

EngineError FunctionOfX::value(double x, double& y) {
    *state_->x = x;
    return evaluate_expression(state_->expression.get(), &y);
}

FunctionOfX::MathFailure FunctionOfX::math_failure(double x) {
    double y = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    errno = 0;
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
