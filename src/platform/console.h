// platform/console.h — how the program reads keys and lines and writes text, in a terminal or
// from a pipe. Nothing above src/platform/ talks to the terminal directly.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_kind.h"

namespace platform {

// Thrown by a read at the end of input and by exit_program; caught in main (and in test
// harnesses) so that the orderly shutdown runs once and destructors run.
struct ProgramExit {
    int status;
};

// Looks at standard input and output once: terminal or pipe, colours, line editing.
void init_console();
bool input_is_terminal();
bool output_is_terminal();
bool colors_enabled();
// Standard output is a terminal that takes escape sequences: TERM is set and not "dumb".
bool escapes_enabled();

// During the shutdown reads no longer throw at the end of input: they simply return.
void set_quiet_end_of_input(bool quiet);

// A safe point (reads are others): when SIGTERM, SIGHUP or a closed output asks the program to
// end, throws ProgramExit with the status to end with; during the shutdown it does nothing.
void stop_if_terminating();

// What a Ctrl+C pressed while a key prompt waits reads as: the key prompt takes it (the
// interrupt is cleared), so it never reaches a later prompt. One still pending when the key
// read starts is dropped, as at a line read.
inline constexpr int interrupt_key = 0x03;

// Next key. In a terminal: one key press, raw and without echo (Enter gives '\n'; arrows and
// function keys are skipped; Ctrl+D ends the input; Ctrl+C gives interrupt_key). In a pipe:
// the first character of the next non-empty line. Returns -1 at the end of input only when
// quiet; otherwise the end of input throws ProgramExit{0}. Once the input has ended, every
// later read finds it ended.
int read_key();

// What a menu's key read gives when the program was stopped (Ctrl+Z) and continued while it
// waited: the menu is shown again.
inline constexpr int resumed_key = -4;
// As read_key, and resumed_key after a stop and continue in a terminal.
int read_menu_key();


// How a terminal line read takes a Ctrl+C pressed while the line is typed.
enum class LineInterrupt {
    EndsLine,  // "^C", a line break, and the read returns at once with the text typed so far
    Noted,     // the line goes on until Enter (the sequential log editor)
};

// Next line without its line break. Returns false (and an empty line) at the end of input only
// when quiet. A Ctrl+C still pending when the read starts is dropped: only one pressed while
// the line is typed reaches the caller (interrupt_pending() afterwards). With both streams
// terminals the line is edited with readline. From a pipe a Ctrl+C never ends a line.
bool read_line(std::string& line, LineKind kind = LineKind::Plain,
               LineInterrupt interrupt = LineInterrupt::EndsLine);

// As read_line, but the end of input returns false instead of ending the program (a dialog is
// cancelled by it); later reads still find the input ended.
bool read_line_or_end(std::string& line, LineKind kind = LineKind::Plain,
                      LineInterrupt interrupt = LineInterrupt::EndsLine);

// True once a read has found the end of input.
bool input_ended();

// Called by a read that is about to wait for input not already there (nothing typed ahead,
// nothing left in the pipe or file): the last moment to bring files up to date before a
// person looks at them. Null: none.

// Drops keys typed ahead in a terminal; nothing in a pipe.
void discard_pending_input();

// Standard output and standard error; the error stream gets standard output flushed first.
void write_out(std::string_view text);
void write_err(std::string_view text);
void flush_out();

// Foreground of a colour role's attribute byte (low four bits); -1 restores the default.
void set_foreground(int attribute);

void set_title(std::string_view title);
void clear_screen();
void pause();  // "Press any key to continue . . . " and one key

// Tests: input comes from `input`, output (both streams, in order) is appended to `*output`.
void use_test_console(std::string input, std::string* output);
// Tests: whether reads from the test's text count as waiting for input (by default the text is
// all there, as in a pipe).
void set_test_input_waits(bool waits);
void reset_console_for_tests();

}  // namespace platform
