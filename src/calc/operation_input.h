// calc/operation_input.h — the fields of one input line read with scanf conventions, in the
// C locale whatever the user's: "%lf %s %lf" for the Base Calculator, words for identifiers.
#pragma once
#include <string>
#include <string_view>

// Skips blanks and takes the following run of non-blank characters; false at the end.
bool take_word(std::string_view& text, std::string& word);

// The fields of "a identifier b": the count converted before the first that fails (0 … 3),
// as scanf counts them. Unconverted fields keep their values.
int scan_operation_fields(std::string_view text, double& a, std::string& identifier, double& b);
