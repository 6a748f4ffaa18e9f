// expr/evaluator.h — the value of a parsed expression: the tree walked (or its compiled
// segments run) left to right, with the breaker asked at the first visit and then after
// every breaker-interval further visits.
#pragma once
#include "expr/expression.h"
#include "expr/segment_machine.h"

// The expression must be parsed; with `result` null the value is dropped. An expression
// whose root runs as native code takes the short way, inline in the caller.
EngineError evaluate_expression_slowly(Expression* expr, double* result);
inline EngineError evaluate_expression(Expression* expr, double* result) {
    EngineError code = EngineError::Ok;
    if (expr && expr->root_native && result && run_native(*expr, expr->root_native, expr->root_visits, result, code))
        return code;
    return evaluate_expression_slowly(expr, result);
}

// Evaluates nodes[index] into *out; the internal functions and handlers evaluate their
// arguments through it. A node whose evaluation fails stores nothing.
EngineError evaluate_node(Expression* expr, const ExprNode* nodes, int index, double* out);
