// expr/program_expression.h — the expressions the program itself evaluates: over the
// program's lists and the current varlist, with a breaker that answers Ctrl+C, and the
// three messages that report their failures.
#pragma once
#include <memory>
#include <string>

#include "expr/expression.h"
#include "expr/value_list.h"

struct ExpressionDeleter {
    void operator()(Expression* e) const { free_expression(e); }
};
using ExpressionPtr = std::unique_ptr<Expression, ExpressionDeleter>;

// Null when memory is exhausted (the caller prints "Expr Creation Error.\n"). The variables
// are the current varlist's, or the given list.
ExpressionPtr create_program_expression();
ExpressionPtr create_program_expression(ValueList* variables);

// Evaluates; Ctrl+C pressed during the evaluation stops it with Interrupted and is consumed.
// An interrupt already pending when it starts belongs to the next prompt and is left alone.
// SIGTERM or SIGHUP stops it too, and then ends the program (platform::ProgramExit).
EngineError evaluate_program_expression(Expression* expr, double* result);
// The same stops, but SIGTERM or SIGHUP only cut the evaluation (Interrupted): for work that
// must wind up in order before the program ends, such as reading a file into an item.
EngineError evaluate_program_expression_stoppable(Expression* expr, double* result);

void report_creation_error();                      // "Expr Creation Error.\n"
void report_parse_error(const Expression* expr);   // "Parse Error (%d,%d).\n"
void report_eval_error(EngineError code);          // "Eval Error: %d.\n"

// An expression in x over a scratch copy of the current variables (x added to the copy when
// missing), for the commands that evaluate one text at many x and leave the varlist alone
// (plot, integ, solve). Set *x, then evaluate.
struct ExpressionInX {
    ValueListPtr variables;    // first, so it is freed last: the tree points into it
    ExpressionPtr expression;
    double* x = nullptr;
};
// Reports a creation or parse error as the engine's and returns false then.
bool parse_expression_in_x(const std::string& text, BreakerFn breaker, ExpressionInX& out);
