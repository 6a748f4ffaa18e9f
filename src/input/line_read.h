// input/line_read.h — the plain reads: a line, the first word of a line, a key, the letter
// keys of a question, and a line converted with scanf conventions.
#pragma once
#include <functional>
#include <string>

#include "input/input_end.h"
#include "platform/console.h"

struct LineRead {
    std::string text;  // with Interrupted: what was typed before Ctrl+C, never to be used
    InputEnd end = InputEnd::Empty;  // Value, Interrupted, or Empty at a quiet end of input
};

// One line. In a terminal Ctrl+C ends it at once ("^C" and a line break shown).
LineRead read_text_line(platform::LineKind kind = platform::LineKind::Plain);

// The next line of input read as data, until the input ends (false then, ending nothing
// else): the terse evaluation's "-".
bool read_data_line(std::string& line);

// One line that a Ctrl+C does not end: it goes on until Enter (the sequential log editor,
// which Ctrl+C leaves after that line). False at a quiet end of input.
bool read_line_until_enter(std::string& line);

// The first word of the next line that holds one (words end at a blank); "." when the input
// has ended during the shutdown, which every caller takes as "leave". A Ctrl+C asks again.
std::string read_word();

// One key (platform::interrupt_key for Ctrl+C; -1 at a quiet end of input). With `redraw`, a
// stop (Ctrl+Z) and continue calls it (the question is shown again) and the read goes on.
int read_any_key(const std::function<void()>& redraw = {});

// "Press any key to continue . . . " and one key; the end of input simply returns.
void press_any_key();

// Reads keys, upper-cased, until one is in `accepted`; returns it (0 at a quiet end of input).
char read_choice_key(const char* accepted);

// Reads one line and converts its fields with `format` (the line is data, never a format):
// Value when exactly `expected` fields were converted, Invalid when fewer but some, Empty when
// none. A Ctrl+C converts nothing: Interrupted, or Empty when nothing had been typed; the
// prompt's interrupt work runs (the current matrix may take the last printed one).
InputEnd scan_prompt(int expected, const char* format, ...) __attribute__((format(scanf, 2, 3)));
