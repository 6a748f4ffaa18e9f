// shell/prompt.cpp — scanf-style prompt over one line read, with the Ctrl+C protocol.
#include "shell/prompt.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "shell/shell_state.h"
#include "shell/text_helpers.h"

// Takes console input either as one line converted by a scanf format or as single keys filtered
// against a set; the line form also leaves its outcome in input_status.
bool scan_prompt(int expected, const char* format, ...) {
    input_status = INPUT_READ;
    install_prompt_interrupt_handler();
    std::string line;
    platform::read_line(line);
    std::va_list args;
    va_start(args, format);
    int converted = std::vsscanf(line.c_str(), format, args);
    va_end(args);
    if (is_interrupted()) {
        input_status = INPUT_INTERRUPTED;
        clear_interrupted();
        run_prompt_interrupt_work();
    }
    // vsscanf gives -1 when the line ends before the first conversion; that counts as zero fields.
    if (converted <= 0) {
        input_status = INPUT_EMPTY;
        converted = 0;
    }
    return converted == expected;
}

char read_choice_key(const char* accepted) {
    for (;;) {
        const int raw = platform::read_key();
        if (raw < 0) return 0;  // end of input during the shutdown
        const char key = ascii_upper(static_cast<char>(raw));
        // strchr also matches the terminating zero, so key 0 is ruled out first. Letters in
        // accepted must be upper-case.
        if (key != 0 && std::strchr(accepted, key)) return key;
    }
}
