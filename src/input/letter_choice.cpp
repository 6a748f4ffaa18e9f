// input/letter_choice.cpp — print_letter_row and choose_letter.
#include "input/letter_choice.h"

#include "platform/console.h"
#include "shell/output.h"
#include "shell/text_helpers.h"

// Prints lettered rows and turns a key press into a row index; both choosers share one read loop,
// which returns -1 only when called for a menu.
void print_letter_row(int index, const char* text) { print_plain("- %c: %s;\n", 'A' + index, text); }

namespace {
int read_letter(int letters, bool menu, const std::function<void()>& redraw) {
    for (;;) {
        const int raw = menu || redraw ? platform::read_menu_key() : platform::read_key();
        if (raw == platform::resumed_key) {
            if (menu) return -1;
            redraw();
            continue;
        }
        // With 3 letters this gives 2, the last row.
        if (raw < 0) return letters - 1;
        if (menu && raw == platform::interrupt_key) return -1;
        const char key = ascii_upper(static_cast<char>(raw));
        // With 3 letters, 'b' becomes 'B' and returns 1, while 'D' is out of range and another key
        // is read.
        if (key >= 'A' && key < 'A' + letters) return key - 'A';
    }
}
}  // namespace

int choose_letter(int letters, const std::function<void()>& redraw) {
    return read_letter(letters, false, redraw);
}
int choose_letter_or_interrupt(int letters) { return read_letter(letters, true, {}); }
