// input/line_read.cpp — line, word and key reads over the platform console, and the
// scanf-style prompt.
#include "input/line_read.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "shell/shell_state.h"
#include "shell/text_helpers.h"

// Turns console input into lines, words, keys and converted fields. The word read and the
// scanf-style prompt both build on the text line read, which installs the interrupt handler before
// reading and reports how the line ended. Their callers must look at that ending before using the
// text, since an interrupted line still carries what was typed.
LineRead read_text_line(platform::LineKind kind) {
    install_prompt_interrupt_handler();
    LineRead read;
    if (!platform::read_line(read.text, kind)) return read;
    read.end = InputEnd::Value;
    if (is_interrupted()) {
        // Cleared here, or the next line read would report this same interrupt again.
        clear_interrupted();
        read.end = InputEnd::Interrupted;
    }
    return read;
}

bool read_data_line(std::string& line) { return platform::read_line_or_end(line); }

bool read_line_until_enter(std::string& line) {
    install_prompt_interrupt_handler();
    return platform::read_line(line, platform::LineKind::Plain, platform::LineInterrupt::Noted);
}

std::string read_word() {
    for (;;) {
        const LineRead line = read_text_line(platform::LineKind::Path);
        // The end of input during the shutdown reads as the word that leaves.
        if (line.end == InputEnd::Empty) return ".";
        if (line.end == InputEnd::Interrupted) continue;
        const std::size_t start = line.text.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const std::size_t end = line.text.find_first_of(" \t", start);
        // For two blanks followed by "a.txt b", start is 2 and end is 7, so five characters are
        // returned.
        return line.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
}

int read_any_key(const std::function<void()>& redraw) {
    if (!redraw) return platform::read_key();
    int key;
    while ((key = platform::read_menu_key()) == platform::resumed_key) redraw();
    return key;
}

void press_any_key() { platform::pause(); }

char read_choice_key(const char* accepted) {
    for (;;) {
        const int raw = platform::read_key();
        if (raw < 0) return 0;  // end of input during the shutdown
        const char key = ascii_upper(static_cast<char>(raw));
        // strchr also matches the string's terminator, so a zero key has to be ruled out first.
        if (key != 0 && std::strchr(accepted, key)) return key;
    }
}

InputEnd scan_prompt(int expected, const char* format, ...) {
    const LineRead line = read_text_line();
    if (line.end == InputEnd::Interrupted) {
        run_prompt_interrupt_work();
        return line.text.empty() ? InputEnd::Empty : InputEnd::Interrupted;
    }
    std::va_list args;
    va_start(args, format);
    const int converted = std::vsscanf(line.text.c_str(), format, args);
    va_end(args);
    // vsscanf gives a negative result for an empty line and 0 when the first field doesn't match.
    if (converted <= 0) return InputEnd::Empty;
    return converted == expected ? InputEnd::Value : InputEnd::Invalid;
}
