// expr/segment_machine.h — runs the flat code that segment_builder.h lays out.
#pragma once
#include "expr/expression.h"

// Runs the code of a node that has a segment, storing its value through `out`.
EngineError run_segment(Expression& expr, const ExprNode& node, double* out);
