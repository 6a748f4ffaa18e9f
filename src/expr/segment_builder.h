// expr/segment_builder.h — after a parse, every maximal subtree that flat code can run
// (numbers, names, + - * / ^, signs, assignments, statements, pure calls and the control
// functions) is laid out as postfix code in the expression; the evaluator runs that code
// (segment_machine.h) instead of walking those nodes one call at a time.
#pragma once
#include "expr/expression.h"

// Marks the subtrees and fills expr.code; without memory the tree simply stays uncompiled.
// A tree without loops and without handlers' calls (the only ways to evaluate part of it
// again within one evaluation) is measured and laid out only when it is evaluated a second
// time: a line evaluated once is walked, which costs less than laying it out.
void compile_segments(Expression& expr) noexcept;
// Lays out the code put off by compile_segments (the evaluator calls it).
void compile_put_off_segments(Expression& expr) noexcept;

// For callers that evaluate the root's statements one by one (a plot's curves, each at
// every sample): the code again, each statement a segment of its own rather than the
// whole list one. Call it after the parse, before any evaluation.
void compile_statements_apart(Expression& expr) noexcept;

// On by default; off makes every evaluation walk the tree (tests and the fuzzer compare both).
void set_segment_compilation(bool on);
bool segment_compilation();
// On by default; off lays out every tree's code at its parse (tests comparing the ways of
// evaluating run each way from the first evaluation).
void set_segments_put_off(bool on);
