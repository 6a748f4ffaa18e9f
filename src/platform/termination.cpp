// platform/termination.cpp — the SIGTERM and SIGHUP flag, the ignored SIGPIPE and the closed
// output.
#include "platform/termination.h"

#include <csignal>

#include "platform/stop_request.h"

namespace platform {
namespace {

constexpr int closed_pipe_status = 128 + SIGPIPE;

volatile std::sig_atomic_t signal_received = 0;  // the terminating signal's number, or 0
bool closed = false;

extern "C" void on_terminating_signal(int sig) {
    if (signal_received == 0) signal_received = sig;
    request_stop();
}

}  // namespace

void install_termination_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = on_terminating_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // a waiting read returns EINTR and sees the flag
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

int termination_status() {
    if (signal_received != 0) return 128 + signal_received;
    return closed ? closed_pipe_status : 0;
}

void note_output_closed() {
    closed = true;
    request_stop();
}
bool output_closed() { return closed; }

void raise_termination_for_tests(int signal_number) {
    signal_received = signal_number;
    request_stop();
}
void reset_termination_for_tests() {
    signal_received = 0;
    closed = false;
    withdraw_stop_request();
}

}  // namespace platform
