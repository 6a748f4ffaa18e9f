// platform/interrupt.cpp — the SIGINT handler sets a flag of its own and returns; reads are
// restarted, so a line being typed goes on until Enter. readline keeps out of it
// (rl_catch_signals = 0 in line_editor.cpp).
#include "platform/interrupt.h"

#include <csignal>

#include "platform/stop_request.h"
#include "platform/termination.h"

namespace platform {
namespace {
volatile std::sig_atomic_t interrupt_flag = 0;
bool installed = false;  // nothing else changes SIGINT's action, so once is enough

extern "C" void on_sigint(int) {
    interrupt_flag = 1;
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
void raise_interrupt_for_tests() {
    interrupt_flag = 1;
    request_stop();
}

}  // namespace platform
