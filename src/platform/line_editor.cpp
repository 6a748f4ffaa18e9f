// platform/line_editor.cpp — the GNU readline setup: no signal handling of its own (our SIGINT
// handler sets a flag; the line ends at it, as in a shell), no bracketed paste (pasted lines arrive one by
// one), completion by the kind of line (names of the engine or of the commands, file names),
// TAB inserted as itself at plain lines, and a history kept in the working directory (recalled
// lines edited but not entered go back to their text when a read ends).
#include "platform/line_editor.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <readline/history.h>
#include <readline/readline.h>

#include "platform/interrupt.h"
#include "platform/terminal.h"
#include "platform/termination.h"
#include "platform/platform_hooks.h"

namespace platform::line_editor {
namespace {

constexpr std::size_t longest_prompt = 1024;  // beyond this readline starts at the cursor

bool end_at_interrupt = true;     // the read under way ends at Ctrl+C
bool ended_by_interrupt = false;
std::string interrupted_text;     // what stood on the line when Ctrl+C ended it

// Ctrl+C while a line is typed: the cursor goes to the line's end, "^C" follows the text, and
// readline is told the read failed, so that it returns at once (restoring the terminal) with
// no line. The caller prints the line break and reports the interrupted read.
// A readline command that reads keys of its own (a search, a completion question) takes the
// first of these failures; the flag stays set, so the next read fails again and ends the line.
int end_line_at_interrupt() {
    if (!ended_by_interrupt) {
        ended_by_interrupt = true;
        interrupted_text.assign(rl_line_buffer, static_cast<std::size_t>(rl_end));
        rl_point = rl_end;
        rl_redisplay();
        std::fputs("^C", rl_outstream);
        std::fflush(rl_outstream);
    }
    return READERR;
}

// Readline's own getc goes on reading after EINTR when it handles no signals itself; this one
// gives the end of input once SIGTERM or SIGHUP has come, so that the read ends, ends the line
// at Ctrl+C, and after Ctrl+Z and fg draws the prompt and the line typed so far again on the
// fresh line the shell left. The signals stay blocked between the look at their flags and
// the wait, which unblocks them atomically.
extern "C" int read_terminal_char(FILE* stream) {
    const int fd = fileno(stream);
    sigset_t block, previous;
    sigemptyset(&block);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&block, sig);
    for (;;) {
        sigprocmask(SIG_BLOCK, &block, &previous);
        if (termination_status() != 0) {
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            return EOF;
        }
        if (end_at_interrupt && interrupt_pending()) {
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            return end_line_at_interrupt();
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = ppoll(&ready, 1, nullptr, &previous);  // a signal ends it
        const int poll_errno = errno;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (polled < 0) {
            if (poll_errno != EINTR) return EOF;
            rl_check_signals();  // a window resize readline caught is handled now
            if (terminal::take_continued()) {
                rl_on_new_line();
                rl_redisplay();
            }
            continue;
        }
        unsigned char byte;
        const ssize_t n = ::read(fd, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return EOF;
    }
}

constexpr const char* history_file = ".tarvex_history";
constexpr int history_length = 500;

LineKind reading_kind = LineKind::Plain;
std::vector<std::string> candidates;  // the names of the completion under way

// Expressions break words at their operators; command lines at blanks only.
constexpr const char* expression_breaks = " \t\n+-*/^%()=,;:<>!&|~[]{}?\"'";
constexpr const char* command_breaks = " \t\n";

extern "C" char* next_candidate(const char* text, int state) {
    static std::size_t index;
    if (state == 0) index = 0;
    const std::string_view prefix(text);
    while (index < candidates.size()) {
        const std::string& name = candidates[index++];
        if (name.compare(0, prefix.size(), prefix) == 0) {
            char* copy = static_cast<char*>(std::malloc(name.size() + 1));  // readline frees it
            if (copy) std::memcpy(copy, name.c_str(), name.size() + 1);
            return copy;
        }
    }
    return nullptr;
}

// A function's name completes with its "(" and nothing after it; a command name with a blank.
// The words after a command name are often paths: they complete as file names.
extern "C" char** complete_word(const char* text, int start, int) {
    const bool first_word = std::string_view(rl_line_buffer, static_cast<std::size_t>(start))
                                .find_first_not_of(' ') == std::string_view::npos;
    if (reading_kind == LineKind::Command && !first_word) return nullptr;
    rl_attempted_completion_over = 1;
    const CompletionNames source = platform_hooks().completion_names;
    candidates = source ? source(reading_kind) : std::vector<std::string>{};
    rl_completion_append_character = reading_kind == LineKind::Command ? ' ' : '\0';
    char** matches = rl_completion_matches(text, next_candidate);
    candidates.clear();
    return matches;
}

// Readline's history, written back at exit; a file that cannot be written is left alone.
extern "C" void save_history() { write_history(history_file); }

void set_up_once() {
    static bool done = false;
    if (done) return;
    done = true;
    rl_readline_name = "tarvex";
    rl_catch_signals = 0;
    rl_getc_function = read_terminal_char;
    rl_instream = stdin;
    rl_outstream = stdout;
    rl_initialize();  // reads the user's inputrc first, so our settings below win
    rl_variable_bind("enable-bracketed-paste", "off");
    rl_variable_bind("revert-all-at-newline", "on");
    rl_attempted_completion_function = complete_word;
    using_history();
    stifle_history(history_length);
    read_history(history_file);
    std::atexit(save_history);
}

// A sequence starts with ESC; CSI ends at a byte 0x40-0x7E, OSC at BEL or ESC backslash.
std::size_t sequence_end(std::string_view text, std::size_t start) {
    std::size_t i = start + 1;
    if (i >= text.size()) return i;
    if (text[i] == '[') {
        for (++i; i < text.size(); ++i)
            if (text[i] >= 0x40 && text[i] <= 0x7E) return i + 1;
    } else if (text[i] == ']') {
        for (++i; i < text.size(); ++i) {
            if (text[i] == '\a') return i + 1;
            if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '\\') return i + 2;
        }
    } else {
        return i + 1;
    }
    return text.size();
}

}  // namespace


// Readline is told the prompt is on the screen already. With invisible-text markers in such a
// prompt it misplaces the cursor, so the prompt it may redraw (Ctrl+L, a completion list) is
// the visible text only, without its colours.
std::string readline_prompt(std::string_view shown) {
    std::string prompt;
    for (std::size_t i = 0; i < shown.size();) {
        const char c = shown[i];
        if (c == '\x1b') {
            i = sequence_end(shown, i);
            continue;
        }
        if (c != RL_PROMPT_START_IGNORE && c != RL_PROMPT_END_IGNORE) prompt += c;
        ++i;
    }
    return prompt;
}

bool read(std::string& line, std::string_view shown_prompt, LineKind kind, bool interrupt_ends) {
    set_up_once();
    end_at_interrupt = interrupt_ends;
    ended_by_interrupt = false;
    reading_kind = kind;
    const bool names = kind == LineKind::Expression || kind == LineKind::Command;
    rl_bind_key('\t', kind == LineKind::Plain || (names && !platform_hooks().completion_names) ? rl_insert
                                                                                 : rl_complete);
    rl_completer_word_break_characters =
        kind == LineKind::Expression ? expression_breaks : command_breaks;
    const std::string prompt =
        shown_prompt.size() <= longest_prompt ? readline_prompt(shown_prompt) : std::string();
    rl_already_prompted = 1;  // the prompt is on the screen already
    terminal::set_mode_changed(true);
    char* text = readline(prompt.c_str());
    terminal::set_mode_changed(false);
    line.clear();
    if (!text && ended_by_interrupt) {
        std::fputs("\n", stdout);
        line.swap(interrupted_text);
        return true;
    }
    if (!text) return false;
    line = text;
    std::free(text);
    if (!line.empty() && (kind == LineKind::Expression || kind == LineKind::Command))
        add_history(line.c_str());
    return true;
}

}  // namespace platform::line_editor
