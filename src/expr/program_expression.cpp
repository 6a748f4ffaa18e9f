// expr/program_expression.cpp — creating, evaluating and reporting the program's expressions.
#include "expr/program_expression.h"

#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "expr/evaluator.h"
#include "expr/parser.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/stop_request.h"
#include "platform/termination.h"
#include "shell/output.h"

namespace {

// Stops for a Ctrl+C pressed during the evaluation (the user data word says whether one was
// already pending at the start) and for SIGTERM or SIGHUP at any time.
int interrupt_breaker(Expression* expr) {
    if (!platform::stop_requested()) return 0;
    return get_user_data(expr) == nullptr || platform::termination_status() != 0 ? 1 : 0;
}

char pending_at_start;  // its address marks "already pending"

}  // namespace

ExpressionPtr create_program_expression() { return create_program_expression(current_variables()); }

ExpressionPtr create_program_expression(ValueList* variables) {
    Expression* e = nullptr;
    if (failed(create_expression(&e, program_functions, variables, program_constants,
                                 interrupt_breaker, nullptr)))
        return nullptr;
    return ExpressionPtr(e);
}

EngineError evaluate_program_expression_stoppable(Expression* expr, double* result) {
    const bool pending = platform::interrupt_pending();
    set_user_data(expr, pending ? &pending_at_start : nullptr);
    const EngineError code = evaluate_expression(expr, result);
    if (code == EngineError::Interrupted && !pending) platform::clear_interrupt();
    return code;
}

EngineError evaluate_program_expression(Expression* expr, double* result) {
    const EngineError code = evaluate_program_expression_stoppable(expr, result);
    platform::stop_if_terminating();  // a cut evaluation has no value to show: the program ends
    return code;
}

void report_creation_error() { print_system_error("Expr Creation Error.\n"); }

void report_parse_error(const Expression* expr) {
    // A parse failure without a position, such as a missing final semicolon, leaves both at -1 and
    // prints (-1,-1).
    int start = -1, end = -1;
    get_error_span(expr, &start, &end);
    print_system_error("Parse Error (%d,%d).\n", start, end);
}

void report_eval_error(EngineError code) {
    print_system_error("Eval Error: %d.\n", code_number(code));
}

bool parse_expression_in_x(const std::string& text, BreakerFn breaker, ExpressionInX& out) {
    out.expression.reset();
    out.variables = copy_of_current_variables();
    Expression* e = nullptr;
    if (!out.variables || failed(find_or_add_variable(out.variables.get(), "x", &out.x)) ||
        failed(create_expression(&e, program_functions, out.variables.get(), program_constants,
                                 breaker, nullptr))) {
        report_creation_error();
        return false;
    }
    out.expression.reset(e);
    std::string source = text;
    if (source.empty() || source.back() != ';') source += ';';
    if (failed(parse_expression(e, source.c_str()))) {
        report_parse_error(e);
        return false;
    }
    return true;
}
