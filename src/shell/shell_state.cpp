// shell/shell_state.cpp — the shell's globals and the Ctrl+C protocol on the main flow.
#include "shell/shell_state.h"
#include "shell/shell_hooks.h"

#include "platform/console.h"
#include "platform/interrupt.h"
#include "shell/output.h"

char exit_char = 'C';
unsigned random_seed = 0;
std::uint16_t random_seed_word = 0;

namespace {
std::uint8_t shell_status = 0;  // STATUS_SCRIPTING only; Ctrl+C has a flag of its own
}

bool is_scripting() { return shell_status & STATUS_SCRIPTING; }
void set_scripting(bool on) {
    shell_status = on ? (shell_status | STATUS_SCRIPTING) : (shell_status & ~STATUS_SCRIPTING);
}
bool is_interrupted() { return platform::interrupt_pending(); }
void clear_interrupted() { platform::clear_interrupt(); }

bool check_stop_request() {
    platform::stop_if_terminating();  // between the items of a listing: a safe point
    platform::install_interrupt_handler();
    if (!is_interrupted()) return false;
    print_plain("\nPress any key to continue Program Action.\n");
    print_plain("or %c to stop Execution.\n", exit_char);
    clear_interrupted();
    const int key = platform::read_key();  // a second Ctrl+C stops, as the exit character does
    return key == platform::interrupt_key || key == static_cast<unsigned char>(exit_char);
}

void print_stop_hint() {
    const QuietHidden hint;
    print_colored(ColorRole::System, "Press CTRL + C to stop Program Action.\n\n");
}

void install_prompt_interrupt_handler() { platform::install_interrupt_handler(); }

void run_prompt_interrupt_work() {
    if (const auto work = shell_hooks().prompt_interrupted) work();
}

void reset_shell_state_for_tests() {
    exit_char = 'C';
    random_seed = 0;
    random_seed_word = 0;
    shell_status = 0;
    platform::clear_interrupt();
}
