// platform/terminal.h — the contract with a terminal: the sequences the program sends, raw key
// mode (restored on every path, exits and fatal signals included) and the decoding of keys.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform::terminal {

// The escape sequences sent to a terminal; see terminal.cpp for the list.
std::string foreground_sequence(int attribute);  // attribute < 0: default foreground
std::string title_sequence(std::string_view title);
std::string_view clear_screen_sequence();
std::string_view push_title_sequence();  // saves the window title on xterm's title stack
std::string_view pop_title_sequence();   // puts the saved one back

// Saves the terminal's mode once (standard input must be a terminal) and arranges that it is
// put back at exit and on fatal signals whenever the program has changed it.
void save_original_mode();
// Puts the saved mode back when the program changed it (or always, after another program ran).
void restore_original_mode(bool even_if_unchanged = false);

// While something else (the line editor) holds the terminal in a mode of its own.
void set_mode_changed(bool changed);

// True once after the program was stopped (Ctrl+Z) and continued: a line being edited is
// redrawn then.
bool take_continued();

// Raw key mode for the lifetime of the object: no echo, no line buffering, signals kept.
class RawMode {
public:
    RawMode();
    ~RawMode();
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

private:
    bool active_ = false;
};

// Byte sources answer with a byte (0..255), end_of_bytes or timed_out.
inline constexpr int end_of_bytes = -1;
inline constexpr int timed_out = -2;

// Turns the bytes of key presses into keys: escape sequences (arrows, function keys, Alt+key)
// are consumed whole and skipped, a UTF-8 character yields its first byte, 0x04 ends the input.
class KeyDecoder {
public:
    using Source = std::function<int(int timeout_ms)>;  // timeout_ms < 0: wait for ever
    explicit KeyDecoder(Source source) : source_(std::move(source)) {}
    int next_key();  // a byte value, or -1 at the end of input
    bool has_pending() const { return pending_ != timed_out; }

private:
    int next_byte(int timeout_ms);
    void push_back(int byte) { pending_ = byte; }
    void skip_escape_sequence();
    void skip_csi();

    Source source_;
    int pending_ = timed_out;
};

// One key from standard input (a terminal) in raw mode; -1 at the end of input,
// interrupted_key when Ctrl+C is pending or arrives while it waits (the flag stays set), and
// with `report_resume` resumed_key when the program was stopped (Ctrl+Z) and continued.
inline constexpr int interrupted_key = -3;
inline constexpr int resumed_key = -4;
int read_key(bool report_resume = false);

// One line from standard input (a terminal in its normal mode) without the line editor;
// false at the end of input. With `end_at_interrupt` a Ctrl+C before Enter ends the read, `line`
// holding the text typed so far (the flag stays set for the caller), as the line editor does.
bool read_plain_line(std::string& line, bool end_at_interrupt);

// Drops the keys typed ahead.
void discard_typed_ahead();

}  // namespace platform::terminal
