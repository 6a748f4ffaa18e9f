// expr/parser.h — text to tree: tokens, then statements split at ";", then each statement
// parsed by the range rules. Names are resolved while parsing (constants hide variables,
// variables are created on first use) and every call is checked against the function table.
#pragma once
#include "expr/expression.h"

// Errors leave the offending character span in the expression (see get_error_span).
EngineError parse_expression(Expression* expr, const char* text);
