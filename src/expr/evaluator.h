// expr/evaluator.h — the value of a parsed expression: the tree walked (or its compiled
// segments run) left to right, with the breaker asked at the first visit and then after
// every breaker-interval further visits.
#pragma once
#include "expr/expression.h"

// The expression must be parsed; with `result` null the value is dropped.
EngineError evaluate_expression(Expression* expr, double* result);

// Evaluates nodes[index] into *out; the internal functions and handlers evaluate their
// arguments through it. A node whose evaluation fails stores nothing.
EngineError evaluate_node(Expression* expr, const ExprNode* nodes, int index, double* out);
