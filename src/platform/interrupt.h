// platform/interrupt.h — Ctrl+C. One SIGINT handler that only sets a flag and counts; the main
// flow reads the flag and reacts.
#pragma once

namespace platform {

void install_interrupt_handler();
bool interrupt_pending();
void clear_interrupt();
void raise_interrupt_for_tests();

// How many Ctrl+C have arrived since start-up; clearing the flag leaves it. A caller that
// must know whether one came during a piece of work (a script's line) compares two counts.
unsigned interrupt_count();

}  // namespace platform
