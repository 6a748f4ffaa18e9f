// platform/console.cpp — key and line reads, output streams, colours, title and screen.
#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

struct ConsoleState {
    bool input_tty = false;
    bool output_tty = false;
    bool colours = false;
    bool quiet_end = false;
    bool test_mode = false;
    std::string test_input;
    std::size_t test_pos = 0;
    std::string* test_output = nullptr;
};

ConsoleState state;

// Reads one raw line from the input source; false at the end of input.
bool next_raw_line(std::string& line) {
    line.clear();
    if (state.test_mode) {
        if (state.test_pos >= state.test_input.size()) return false;
        std::size_t end = state.test_input.find('\n', state.test_pos);
        if (end == std::string::npos) end = state.test_input.size();
        line.assign(state.test_input, state.test_pos, end - state.test_pos);
        state.test_pos = end + 1;
    } else {
        int c;
        bool any = false;
        while ((c = std::getchar()) != EOF) {
            any = true;
            if (c == '\n') break;
            line.push_back(static_cast<char>(c));
        }
        if (!any) return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

[[noreturn]] void end_of_input() { throw ProgramExit{0}; }

}  // namespace

void init_console() {
    state.input_tty = isatty(STDIN_FILENO) != 0;
    state.output_tty = isatty(STDOUT_FILENO) != 0;
    const char* no_colour = std::getenv("NO_COLOR");
    state.colours = state.output_tty && !(no_colour && *no_colour);
}

bool input_is_terminal() { return state.input_tty && !state.test_mode; }
bool output_is_terminal() { return state.output_tty && !state.test_mode; }
bool colours_enabled() { return state.colours && !state.test_mode; }
void set_quiet_end_of_input(bool quiet) { state.quiet_end = quiet; }

int read_key() {
    flush_out();
    std::string line;
    for (;;) {
        if (!next_raw_line(line)) {
            if (state.quiet_end) return -1;
            end_of_input();
        }
        if (!line.empty()) return static_cast<unsigned char>(line[0]);
    }
}

bool read_line(std::string& line, bool /*file_completion*/) {
    flush_out();
    if (next_raw_line(line)) return true;
    if (state.quiet_end) return false;
    end_of_input();
}

void discard_pending_input() {}

void write_out(std::string_view text) {
    if (state.test_mode) {
        if (state.test_output) state.test_output->append(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void write_err(std::string_view text) {
    if (state.test_mode) {
        if (state.test_output) state.test_output->append(text);
        return;
    }
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void flush_out() {
    if (!state.test_mode) std::fflush(stdout);
}

void set_foreground(int attribute) {
    if (!colours_enabled()) return;
    if (attribute < 0 || (attribute & 0x0F) == 7) {
        write_out("\x1b[39m");
        return;
    }
    int f = attribute & 0x0F;
    // Console attribute bits are blue, green, red, intensity; ANSI wants red, green, blue.
    int rgb = ((f & 1) << 2) | (f & 2) | ((f & 4) >> 2);
    char seq[16];
    std::snprintf(seq, sizeof seq, "\x1b[%dm", ((f & 8) ? 90 : 30) + rgb);
    write_out(seq);
}

void set_title(std::string_view title) {
    if (!output_is_terminal()) return;
    std::string seq = "\x1b]0;";
    seq.append(title);
    seq += '\a';
    write_out(seq);
}

void clear_screen() {
    if (output_is_terminal()) write_out("\x1b[H\x1b[2J");
}

void pause() {
    write_out("Press any key to continue . . . ");
    bool quiet = state.quiet_end;
    state.quiet_end = true;
    read_key();
    state.quiet_end = quiet;
    write_out("\n");
}

void use_test_console(std::string input, std::string* output) {
    state = ConsoleState{};
    state.test_mode = true;
    state.test_input = std::move(input);
    state.test_output = output;
}

void reset_console_for_tests() { state = ConsoleState{}; }

}  // namespace platform
