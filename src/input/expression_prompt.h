// input/expression_prompt.h — the interactive expression prompt: a line read (or given),
// the navigation words, the evaluation, and what the layout asks to show and keep afterwards.
#pragma once
#include "input/input_end.h"

enum ExpressionPromptOption : unsigned {
    SHOW_RESULT = 1,   // the result line
    SHOW_VARLIST = 2,  // the current varlist afterwards ("Show Varlist after Operations")
    SHOW_TIME = 4,     // the time taken ("Show Average Time after Operations")
    SAVE_ANS = 8,      // the result into ANS ("Save last Results")
};

// `text` null: print `prompt` and read one line, asking again after a parse error. A given
// text is evaluated once; after its parse error nothing is asked and the end is Empty.
// A value (the end Value, even when the evaluation failed and reported 0) or none: after a
// navigation word (Set, Back, "get" Interrupted), Ctrl+C (Interrupted, or Empty when nothing
// had been typed), an empty line or a given text's parse error (Empty).
NumberRead expression_prompt(const char* text, const char* prompt, const char* label,
                             unsigned options);
