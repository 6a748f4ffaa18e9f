// platform/stop_request.h — the one flag that long work polls. Ctrl+C, SIGTERM, SIGHUP and a
// closed output all set it; clearing a Ctrl+C withdraws it only while the program is not to
// end. A loop that finds it set stops and returns; its caller tells Ctrl+C from an ending
// (interrupt_pending(), termination_status()) and reacts.
#pragma once

namespace platform {

// One load of a sig_atomic_t: cheap enough for the engine's breaker and the number library's
// loops.
bool stop_requested();

// For the signal handlers and the flags that feed the request (async-signal-safe).
void request_stop();
void withdraw_stop_request();

}  // namespace platform
