// shell/output.h — every text the program shows goes through these routines: colour by role,
// optional timestamp, and a copy into the current log or the system log.
#pragma once
#include <cerrno>  // the error numbers print_error takes, by name
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/color_roles.h"

#define TARVEX_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

inline constexpr const char* SEPARATOR_LINE =
    "________________________________________________________________________________\n\n";

// Formats like printf into a std::string (the one printf-style wrapper; the attribute makes
// -Wformat=2 check every call). Messages are cut at 2047 characters.
std::string format_text(const char* format, ...) TARVEX_PRINTF(1, 2);
std::string format_text_v(const char* format, std::va_list args) TARVEX_PRINTF(1, 0);
// Appends the formatted text (uncut) to `text`, formatting once when it fits the spare room.
void append_format(std::string& text, const char* format, ...) TARVEX_PRINTF(2, 3);

void print_plain(const char* format, ...) TARVEX_PRINTF(1, 2);
void print_colored(ColorRole role, const char* format, ...) TARVEX_PRINTF(2, 3);
// As print_colored, in a fixed console attribute rather than a role.
void print_fixed(std::uint8_t attribute, const char* format, ...) TARVEX_PRINTF(2, 3);
void print_system(const char* format, ...) TARVEX_PRINTF(1, 2);
void print_error(int code, const char* format, ...) TARVEX_PRINTF(2, 3);
void print_stream(std::FILE* stream, const char* format, ...) TARVEX_PRINTF(2, 3);

// Verbatim forms for text that is already formatted (never used as a format).
void write_plain(std::string_view text);
void write_colored(ColorRole role, std::string_view text);
void write_system(std::string_view text);
// One piece of a line for write_pieces: plain text, or text in a role.
struct OutputPiece {
    std::string_view text;
    bool plain = true;
    ColorRole role = ColorRole::Default;
};
inline OutputPiece plain_piece(std::string_view text) { return {text, true, ColorRole::Default}; }
inline OutputPiece colored_piece(ColorRole role, std::string_view text) { return {text, false, role}; }
// The pieces in order, as write_plain and write_colored would write them one by one (each
// colour set, timestamp and log copy of its own); in one write where nothing would tell the
// pieces apart (no colour, no timestamp, no log, not quiet).
void write_pieces(std::initializer_list<OutputPiece> pieces);
// print_stream's verbatim form: the console in the user colour, or a file; echoed into the log.
void write_stream(std::FILE* stream, std::string_view text);

// "%.*f" of `value`: the bytes printf gives, formatted without parsing a format (the hot
// result and varlist lines use it).
inline constexpr std::size_t fixed_text_size = 640;
std::string_view format_fixed(char (&buffer)[fixed_text_size], double value, int precision);

void set_text_color(std::uint8_t attribute);

// Quiet mode (tarvex -q) shows what a command or script answers: every line it prints, whole
// and in order, on standard output, except the chrome (what is written inside a QuietHidden
// scope: start-up and shutdown screens, menus, listings, timings), separator lines and empty
// lines. Error messages go whole to standard error. The logs still receive everything.
void set_quiet_output(bool quiet);
bool quiet_output();
// Marks what is written while one lives as chrome (when `hide`): quiet mode drops it, error
// messages excepted.
class QuietHidden {
public:
    explicit QuietHidden(bool hide = true);
    ~QuietHidden();
    QuietHidden(const QuietHidden&) = delete;
    QuietHidden& operator=(const QuietHidden&) = delete;

private:
    bool previous_;
};
// What is written while one lives is one error message: counted, and in quiet mode written to
// standard error (chrome or not), ending with a line break. print_error and print_system_error
// hold one.
class ErrorMessage {
public:
    ErrorMessage();
    ~ErrorMessage();
    ErrorMessage(const ErrorMessage&) = delete;
    ErrorMessage& operator=(const ErrorMessage&) = delete;

private:
    bool previous_;
};
// Error messages printed so far.
std::size_t error_messages_printed();
// A system-role line that reports an error (the engine's creation, parse and evaluation
// errors).
void print_system_error(const char* format, ...) TARVEX_PRINTF(1, 2);

// Returns false when `pointer` is not null; otherwise reports the exhausted memory, pauses and
// returns true, and the caller abandons its program.
bool report_out_of_memory(const void* pointer);

// +inf or -inf: prints "IN"/"OUT" overflow message and returns true; NaN is not an overflow.
bool check_overflow(double value, bool is_output);
