// platform/interrupt.h — Ctrl+C. One SIGINT handler that only sets a flag; the main flow
// reads the flag and reacts.
#pragma once

namespace platform {

void install_interrupt_handler();
bool interrupt_pending();
void clear_interrupt();
void raise_interrupt_for_tests();

}  // namespace platform
