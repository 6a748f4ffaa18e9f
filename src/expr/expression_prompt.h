// expr/expression_prompt.h — the interactive expression prompt: a line read (or given),
// the navigation words, the evaluation, and what the layout asks to show and keep afterwards.
#pragma once
#include <optional>

enum ExpressionPromptOption : unsigned {
    SHOW_RESULT = 1,   // the result line
    SHOW_VARLIST = 2,  // the current varlist afterwards ("Show Varlist after Operations")
    SHOW_TIME = 4,     // the time taken ("Show Average Time after Operations")
    SAVE_ANS = 8,      // the result into ANS ("Save last Results")
};

// `text` null: print `prompt` and read one line, asking again after a parse error. A given
// text is evaluated once; after its parse error nothing is asked and input_status is INPUT_EMPTY.
// No value (nullopt) after a navigation word, an interruption or a given text's parse error;
// input_status then tells which.
std::optional<double> expression_prompt(const char* text, const char* prompt, const char* label,
                                        unsigned options);
