// input/list_selector.cpp — select_from_list in its letter and number forms.
#include "input/list_selector.h"

#include <cmath>

#include "input/letter_choice.h"
#include "input/number_prompt.h"
#include "platform/console.h"
#include "shell/output.h"

namespace {

// The number form reads an expression while "System INPUT Parser" is on.
int select_by_number(int count) {
    for (;;) {
        const std::optional<double> value = read_number().value;
        // count itself passes because it is the Back entry: with 3 names, 0 to 3 are accepted,
        // while 4 and 2.5 are refused. A read without a value is refused too, and the loop asks
        // again.
        if (value && *value >= 0 && *value <= count && std::floor(*value) == *value) {
            platform::discard_pending_input();
            return static_cast<int>(*value);
        }
        print_error(EPERM, "Invalid inserted value");
    }
}

void print_list(std::span<const char* const> names, bool numbers, const char* title) {
    const QuietHidden menu;
    const int count = static_cast<int>(names.size());
    print_plain("\n");
    print_colored(ColorRole::Credits, "%s:\n", title);
    print_plain("%s", SEPARATOR_LINE);
    for (int i = 0; i < count; ++i) {
        if (numbers)
            print_plain("- %d: %s;\n", i, names[i]);
        else
            print_letter_row(i, names[i]);
    }
    if (numbers)
        print_plain("- %d: Back to previous SubProgram.\n", count);
    else
        print_plain("- %c: Back to previous SubProgram.\n", 'A' + count);
    print_plain("%s", SEPARATOR_LINE);
}

}  // namespace

int select_from_list(std::span<const char* const> names, bool numbers, const char* title) {
    print_list(names, numbers, title);
    const int count = static_cast<int>(names.size());
    if (numbers) return select_by_number(count);
    // The extra letter makes Back a valid key: with 3 names, D returns 3, which equals
    // names.size(). A quiet end of input gives the same index, so it reads as Back. The lambda
    // borrows names and title, which is enough because it is used only during this call.
    return choose_letter(count + 1, [&] { print_list(names, numbers, title); });
}
