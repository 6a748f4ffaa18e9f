// numtools/tool_words.h — how the numeric tools read their argument words: numbers as
// expressions, limits that may be infinite, options, and comma lists.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/program_entry.h"

// The argument words, with `option` (e.g. "-v") taken out wherever it stands; `found` says
// whether it was there.
std::vector<std::string> words_without_option(ProgramArgs args, std::string_view option, bool& found);

// A word read as an expression that must give a finite number, over a copy of the current
// variables (the varlist is left as it is). False after a reported engine error, and for a
// value that is not finite or a word that names one ("inf": nothing printed).
bool finite_word(const std::string& word, double& value);

// As finite_word, but "inf", "+inf" and "-inf" stand for the infinite limits.
bool limit_word(const std::string& word, double& value);

// A matrix element of an argument, as the matrix reader takes it, over a copy of the current
// variables as finite_word.
bool matrix_element_word(std::string_view text, double& value);

// The text split at the commas outside parentheses.
std::vector<std::string> split_top_level_commas(const std::string& text);

// x as the shortest text that reads back as the same double, for messages about a point.
std::string point_text(double x);
