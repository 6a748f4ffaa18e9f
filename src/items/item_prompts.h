// items/item_prompts.h — the reads shared by the item operations: one word of a typed line
// and one number, as the expression prompt or the plain reader gives it.
#pragma once
#include <string>

// The first word of the next line that holds one (words end at a blank); "." when the input
// has ended during the shutdown, which every caller takes as "leave".
std::string read_word();
// A number typed by the user: an expression with "System INPUT Parser" on, otherwise a plain
// decimal. False when no value was produced; input_status tells why.
bool read_number(double& value);
// True when `value` is a whole number from `low` to `high`.
bool whole_in_range(double value, double low, double high);
