// platform/line_editor.cpp — the GNU readline setup: no signal handling of its own (our SIGINT
// handler sets a flag and the line goes on), no bracketed paste (pasted lines arrive one by
// one), file-name completion only when asked, TAB inserted as itself otherwise.
#include "platform/line_editor.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <readline/history.h>
#include <readline/readline.h>

#include "platform/terminal.h"
#include "platform/termination.h"

namespace platform::line_editor {
namespace {

constexpr std::size_t longest_prompt = 1024;  // beyond this readline starts at the cursor

// Readline's own getc goes on reading after EINTR when it handles no signals itself; this one
// gives the end of input once SIGTERM or SIGHUP has come, so that the read ends.
extern "C" int read_terminal_char(FILE* stream) {
    for (;;) {
        if (termination_status() != 0) return EOF;
        unsigned char c;
        const ssize_t n = ::read(fileno(stream), &c, 1);
        if (n == 1) return c;
        if (n == 0 || errno != EINTR) return EOF;
    }
}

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
    using_history();
    stifle_history(500);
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

bool read(std::string& line, std::string_view shown_prompt, LineKind kind) {
    set_up_once();
    rl_bind_key('\t', kind == LineKind::Path ? rl_complete : rl_insert);
    const std::string prompt =
        shown_prompt.size() <= longest_prompt ? readline_prompt(shown_prompt) : std::string();
    rl_already_prompted = 1;  // the prompt is on the screen already
    terminal::set_mode_changed(true);
    char* text = readline(prompt.c_str());
    terminal::set_mode_changed(false);
    line.clear();
    if (!text) return false;
    line = text;
    std::free(text);
    if (!line.empty() && (kind == LineKind::Expression || kind == LineKind::Command))
        add_history(line.c_str());
    return true;
}

}  // namespace platform::line_editor
