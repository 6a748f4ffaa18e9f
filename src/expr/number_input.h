// expr/number_input.h — a text read as a number: an expression over the current varlist.
#pragma once
#include <string_view>

// Evaluates a copy of `text` (";" appended when missing) and stores the result; prints the
// engine's creation, parse or evaluation error and returns false on failure, leaving `value`
// unchanged.
bool parse_number_input(std::string_view text, double& value);
