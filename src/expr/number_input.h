// expr/number_input.h — a text read as a number: an expression over the current varlist.
#pragma once
#include <string_view>

#include "expr/value_list.h"

// Evaluates a copy of `text` (";" appended when missing) and stores the result; prints the
// engine's creation, parse or evaluation error and returns false on failure, leaving `value`
// unchanged.
bool parse_number_input(std::string_view text, double& value);
// The same over `variables` (a scratch list: what the text assigns stays there).
bool parse_number_input(std::string_view text, double& value, ValueList* variables);
// The same over a scratch copy of the current variables: what the text assigns, and the names
// it reads before they had a value, never reach the user's varlist.
bool parse_scratch_number(std::string_view text, double& value);
