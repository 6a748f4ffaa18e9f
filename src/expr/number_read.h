// expr/number_read.h — a number read from a text at hand (a command argument, a matrix
// element): an expression while a parser setting is on, otherwise a plain decimal. Numbers
// typed at a prompt are input/'s.
#pragma once
#include <string_view>

#include "settings/layout.h"

// A command argument as a number: an expression while `parser` is on, otherwise the standard
// decimal conversion (text that is not a number gives 0). False after a reported failure.
bool argument_number(std::string_view word, double& value,
                     BoolSetting parser = BoolSetting::SystemInputParser);

// As argument_number, the expression over a scratch copy of the current variables: for the
// commands that leave the varlist as it is (plot, precise).
bool scratch_argument_number(std::string_view word, double& value,
                             BoolSetting parser = BoolSetting::SystemInputParser);

// A matrix element's text: an expression while "Matrixes Items Inserting Parser" is on,
// otherwise its leading decimal number. False when the engine refused it (reported).
bool read_matrix_element(std::string_view text, double& value);

// True when `value` is a whole number from `low` to `high` (NaN never is).
bool whole_in_range(double value, double low, double high);
