// platform/interrupt.cpp — the SIGINT handler sets a flag of its own, counts and returns;
// reads are restarted. A line read ends on it (see line_editor.cpp and terminal.cpp), a key
// read returns it as its key; readline keeps out of the signal (rl_catch_signals = 0).
#include "platform/interrupt.h"

#include <csignal>

#include "platform/stop_request.h"
#include "platform/termination.h"

namespace platform {
namespace {
volatile std::sig_atomic_t interrupt_flag = 0;
volatile std::sig_atomic_t interrupts_seen = 0;  // SIGINT is blocked in its handler: no race
bool installed = false;  // nothing else changes SIGINT's action, so once is enough

extern "C" void on_sigint(int) {
    interrupt_flag = 1;
    interrupts_seen = interrupts_seen + 1;
    request_stop();
}
}  // namespace

// Called before every prompt and between the items of long listings: after the first call
// it costs nothing, so those paths make no system call.
void install_interrupt_handler() {
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = on_sigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool interrupt_pending() { return interrupt_flag != 0; }
// The request is withdrawn before the flags are read again, so a signal arriving at any point
// of this keeps its request.
void clear_interrupt() {
    interrupt_flag = 0;
    withdraw_stop_request();
    if (interrupt_flag != 0 || termination_status() != 0) request_stop();
}
void raise_interrupt_for_tests() { on_sigint(SIGINT); }
unsigned interrupt_count() { return static_cast<unsigned>(interrupts_seen); }

}  // namespace platform
