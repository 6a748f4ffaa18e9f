// shell/prompt.h — the plain number prompt with scanf conventions, and how it ended.
#pragma once

// Reads one line and converts its fields with `format` (the line is data, never a format).
// Sets input_status (INPUT_READ, INPUT_INTERRUPTED, or INPUT_EMPTY when nothing was
// converted); true when exactly `expected` fields were converted.
bool scan_prompt(int expected, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// Reads keys, upper-cased, until one is in `accepted`; returns it (0 at a quiet end of input).
char read_choice_key(const char* accepted);
