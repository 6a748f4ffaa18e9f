// input/file_choice.cpp — the dialog's answer line, the dialog, and the device question.
#include "input/file_choice.h"

#include "input/line_read.h"
#include "platform/file_dialog.h"
#include "platform/spawn.h"
#include "shell/output.h"
#include "shell/shell_state.h"

// False means no answer: either the input ended or a Ctrl+C was pending after the read, in which
// case the line is dropped even if text was typed.
bool dialog_answer(std::string& line, platform::LineKind kind) {
    install_prompt_interrupt_handler();
    if (!platform::read_line_or_end(line, kind)) return false;
    if (!is_interrupted()) return true;
    // The flag is consumed here; left set, it would make the next prompt count as interrupted too.
    clear_interrupted();
    return false;
}

void dialog_text(std::string_view text, bool listing) {
    // Named so that it lives until the return and spans the write.
    const QuietHidden chrome(listing);
    write_plain(text);
}

bool select_file_dialog(std::string& out_path, const FileFilters& filters,
                        const std::string& default_extension, bool open) {
    return platform::file_dialog(out_path, filters, default_extension, open, dialog_answer,
                                 dialog_text);
}

bool print_file_on_device(const std::string& path) {
    if (!file_exists(path)) {
        print_error(ENOENT, "Non-existent File:\n%s.\n\n", path.c_str());
        return false;
    }
    print_plain("Enter Device Name on which you want to print the File:\n%s.\n", path.c_str());
    print_fixed(43, "Enter %c for Back.\n\n", '.');
    std::string device;
    for (;;) {
        const LineRead line = read_text_line();
        if (line.end == InputEnd::Interrupted) continue;
        const std::size_t start = line.text.find_first_not_of(' ');
        if (start != std::string::npos) {
            // "  LPT1 x" gives start 2, next space 6, hence the 4 characters "LPT1". With no later
            // space, npos - start exceeds what remains and substr stops at the line's end.
            device = line.text.substr(start, line.text.find(' ', start) - start);
            break;
        }
        print_error(EPERM, "Stringa inserita non valida");
    }
    // The loop leaves device non-empty, so index 0 is valid; ".x" goes back just as "." does.
    if (device[0] == '.') return false;
    if (!platform::print_file_on_printer(device, path)) {
        print_error(ENOENT, "Not possible to print File:\n%s", path.c_str());
        return false;
    }
    return true;
}
