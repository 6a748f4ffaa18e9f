// platform/console.cpp — key and line reads in a terminal, from a pipe or from a test's text;
// the output streams, colours, title and screen.
#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/interrupt.h"
#include "platform/line_editor.h"
#include "platform/platform_hooks.h"
#include "platform/terminal.h"
#include "platform/termination.h"

namespace platform {
namespace {

struct ConsoleState {
    bool detected = false;
    bool input_tty = false;
    bool output_tty = false;
    bool colors = false;
    bool escapes = false;       // the terminal takes escape sequences (TERM set, not "dumb")
    bool title_saved = false;   // the terminal's own title is on its title stack
    bool quiet_end = false;
    bool input_ended = false;  // the end of input, once seen, stays
    bool test_mode = false;
    bool test_input_waits = false;
    std::string test_input;
    std::size_t test_pos = 0;
    std::string* test_output = nullptr;
    std::string screen_line;  // what stands on the cursor's line: readline redraws it
};

ConsoleState state;

// A dumb terminal gets no escape sequences, so no line editor either: it redraws with them.
bool line_editing() {
    return state.input_tty && state.output_tty && state.escapes && !state.test_mode;
}

bool dumb_terminal() {
    const char* term = std::getenv("TERM");
    return !term || !*term || std::string_view(term) == "dumb";
}

// The title found at start goes back at exit (xterm's title stack).
extern "C" void restore_saved_title() {
    if (!state.title_saved || state.test_mode) return;
    state.title_saved = false;
    const std::string_view pop = terminal::pop_title_sequence();
    std::fwrite(pop.data(), 1, pop.size(), stdout);
    std::fflush(stdout);
}

// The next line of a pipe, a file or a test's text; "\r\n" and "\n" both end it.
bool next_stream_line(std::string& line, bool key_read = false) {
    line.clear();
    if (state.test_mode) {
        if (state.test_pos >= state.test_input.size()) return false;
        std::size_t end = state.test_input.find('\n', state.test_pos);
        if (end == std::string::npos) end = state.test_input.size();
        line.assign(state.test_input, state.test_pos, end - state.test_pos);
        state.test_pos = end + 1;
        // A test writes a Ctrl+C pressed while this line was typed as the byte 0x03.
        // At a key read it is that key.
        const std::size_t ctrl_c = line.find('\x03');
        if (!key_read && ctrl_c != std::string::npos) {
            line.erase(ctrl_c, 1);
            raise_interrupt_for_tests();
        }
    } else {
        bool any = false;
        for (;;) {
            const int c = std::getchar();
            if (c == EOF) {
                if (std::ferror(stdin) && errno == EINTR) {
                    std::clearerr(stdin);
                    if (termination_status() != 0) return false;
                    continue;
                }
                break;
            }
            any = true;
            if (c == '\n') break;
            line.push_back(static_cast<char>(c));
        }
        if (!any) return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool next_line(std::string& line, LineKind kind, LineInterrupt interrupt) {
    const bool interrupt_ends = interrupt == LineInterrupt::EndsLine;
    if (line_editing()) {
        const bool got = line_editor::read(line, state.screen_line, kind, interrupt_ends);
        state.screen_line.clear();
        if (!got) std::fputs("\n", stdout);  // Ctrl+D: leave the cursor on a fresh line
        return got;
    }
    if (state.input_tty && !state.test_mode) {
        state.screen_line.clear();
        return terminal::read_plain_line(line, interrupt_ends);
    }
    return next_stream_line(line);
}

int next_key(bool report_resume) {
    if (state.input_tty && !state.test_mode) {
        const int key = terminal::read_key(report_resume);
        if (key == terminal::resumed_key) return resumed_key;
        if (key != terminal::interrupted_key) return key;
        clear_interrupt();
        return interrupt_key;
    }
    std::string line;
    while (next_stream_line(line, true)) {
        if (state.test_mode && !line.empty() && line[0] == '\x03') return interrupt_key;
        if (!line.empty()) return static_cast<unsigned char>(line[0]);
    }
    return -1;
}

// Keeps the text after the last line break, the line readline has to redraw.
void note_screen_text(std::string_view text) {
    const std::size_t cut = text.find_last_of("\r\n");
    if (cut == std::string_view::npos)
        state.screen_line.append(text);
    else
        state.screen_line.assign(text.substr(cut + 1));
}

// A reader that went away (EPIPE) stops all output; other failures leave the stream as it is.
void check_stream(std::FILE* stream) {
#ifdef __GLIBC__
    if (!ferror_unlocked(stream)) return;
#else
    if (!std::ferror(stream)) return;
#endif
    if (errno == EPIPE) note_output_closed();
    std::clearerr(stream);
}

void write_stream(std::FILE* stream, std::string_view text) {
    if (output_closed()) return;
    // One thread: the stream's lock would only cost time on every piece of a line.
#ifdef __GLIBC__
    fwrite_unlocked(text.data(), 1, text.size(), stream);
#else
    std::fwrite(text.data(), 1, text.size(), stream);
#endif
    check_stream(stream);
    if (state.output_tty) note_screen_text(text);
}

void flush_stream(std::FILE* stream) {
    if (output_closed()) return;
    std::fflush(stream);
    check_stream(stream);
}

// A terminating signal or a closed output: reads stop, and end the program unless quiet.
bool ending() { return termination_status() != 0; }

// Whether the next read can be served without waiting: bytes already in stdin's buffer, or a
// descriptor with data (or its end) ready. Readline's own buffer is not seen; the answer is
// then "waits", which only costs an early flush.
bool input_ready() {
    if (state.test_mode) return !state.test_input_waits;
#ifdef __GLIBC__
    if (stdin->_IO_read_ptr < stdin->_IO_read_end) return true;
#endif
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0;
}

void before_waiting() {
    const auto wait = platform_hooks().input_wait;
    if (!wait || state.input_ended || input_ready()) return;
    wait();
    flush_out();
}

[[noreturn]] void end_of_input() {
    stop_if_terminating();
    throw ProgramExit{0};
}

}  // namespace

void init_console() {
    if (state.detected) return;
    state.detected = true;
    state.input_tty = isatty(STDIN_FILENO) != 0;
    state.output_tty = isatty(STDOUT_FILENO) != 0;
    state.escapes = state.output_tty && !dumb_terminal();
    const char* no_color = std::getenv("NO_COLOR");
    state.colors = state.escapes && !(no_color && *no_color);
    if (state.input_tty) terminal::save_original_mode();
}

bool input_is_terminal() { return state.input_tty && !state.test_mode; }
bool output_is_terminal() { return state.output_tty && !state.test_mode; }
bool colors_enabled() { return state.colors && !state.test_mode; }
bool escapes_enabled() { return state.escapes && !state.test_mode; }
void set_quiet_end_of_input(bool quiet) { state.quiet_end = quiet; }

void stop_if_terminating() {
    if (state.quiet_end) return;
    if (const int status = termination_status(); status != 0) throw ProgramExit{status};
}

namespace {

// A read that a signal interrupts (or that a closed output forbids) gives nothing: the
// program ends at once, or, during the shutdown, the read returns as at the end of input.
int key_read(bool report_resume) {
    flush_out();
    clear_interrupt();  // a Ctrl+C from before the prompt was not meant for it
    if (!ending()) before_waiting();
    if (!state.input_ended && !ending()) {
        const int key = next_key(report_resume);
        if (!ending()) {
            if (key >= 0 || key == resumed_key) return key;
            state.input_ended = true;
        }
    }
    if (state.quiet_end) return -1;
    end_of_input();
}

}  // namespace

int read_key() { return key_read(false); }
int read_menu_key() { return key_read(true); }

bool read_line_or_end(std::string& line, LineKind kind, LineInterrupt interrupt) {
    flush_out();
    clear_interrupt();
    if (!ending()) before_waiting();
    if (!state.input_ended && !ending()) {
        const bool got = next_line(line, kind, interrupt);
        if (!ending()) {
            if (got) return true;
            state.input_ended = true;
        }
    }
    line.clear();
    stop_if_terminating();  // a signal ends the program even where the end of input would not
    return false;
}

bool read_line(std::string& line, LineKind kind, LineInterrupt interrupt) {
    if (read_line_or_end(line, kind, interrupt)) return true;
    if (state.quiet_end) return false;
    end_of_input();
}

bool input_ended() { return state.input_ended; }
PlatformHooks& platform_hooks() {
    static PlatformHooks hooks;
    return hooks;
}

void discard_pending_input() {
    if (input_is_terminal()) terminal::discard_typed_ahead();
}

void write_out(std::string_view text) {
    if (state.test_mode) {
        if (state.test_output) state.test_output->append(text);
        return;
    }
    write_stream(stdout, text);
}

void write_err(std::string_view text) {
    if (state.test_mode) {
        if (state.test_output) state.test_output->append(text);
        return;
    }
    flush_stream(stdout);
    write_stream(stderr, text);
    flush_stream(stderr);
}

void flush_out() {
    if (!state.test_mode) flush_stream(stdout);
}

void set_foreground(int attribute) {
    if (colors_enabled()) write_out(terminal::foreground_sequence(attribute));
}

void set_title(std::string_view title) {
    if (!output_is_terminal() || !state.escapes) return;
    if (!state.title_saved) {
        state.title_saved = true;
        std::fputs(std::string(terminal::push_title_sequence()).c_str(), stdout);
        std::atexit(restore_saved_title);
    }
    std::fputs(terminal::title_sequence(title).c_str(), stdout);  // takes no room on the line
}

void clear_screen() {
    if (!output_is_terminal() || !state.escapes) return;
    const std::string_view clear = terminal::clear_screen_sequence();
    std::fwrite(clear.data(), 1, clear.size(), stdout);
    state.screen_line.clear();
}

void pause() {
    write_out("Press any key to continue . . . ");
    const bool quiet = state.quiet_end;
    state.quiet_end = true;
    read_key();
    state.quiet_end = quiet;
    write_out("\n");
}

void use_test_console(std::string input, std::string* output) {
    state = ConsoleState{};
    state.detected = true;
    state.test_mode = true;
    state.test_input = std::move(input);
    state.test_output = output;
}

void set_test_input_waits(bool waits) { state.test_input_waits = waits; }

void reset_console_for_tests() { state = ConsoleState{}; }

}  // namespace platform
