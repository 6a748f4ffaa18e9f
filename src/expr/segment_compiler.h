// expr/segment_compiler.h — after a parse, every maximal operator-only subtree (numbers,
// names, + - * / ^, signs, assignments) is laid out as flat postfix code in the expression;
// the evaluator runs that code instead of walking those nodes one call at a time.
#pragma once
#include "expr/expression.h"

// Marks the subtrees and fills expr.code. Without memory the tree simply stays uncompiled.
void compile_segments(Expression& expr) noexcept;

// Runs the code of a node that has a segment, storing its value through `out`.
EngineError run_segment(Expression& expr, const ExprNode& node, double* out);

// On by default; off makes every evaluation walk the tree (tests and the fuzzer compare both).
void set_segment_compilation(bool on);
bool segment_compilation();
