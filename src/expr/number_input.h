// expr/number_input.h — a text read as a number: an expression over the current varlist.
#pragma once
#include <string>

// Evaluates `text` (";" appended when missing) and stores the result; prints the engine's
// parse or evaluation error and returns false on failure.
bool parse_number_input(std::string& text, double& value);
