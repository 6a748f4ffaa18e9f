// matrix/block_stop.h — whether SIGTERM or SIGHUP asks the program to end, looked at by the
// long matrix routines between their blocks. They then return at once, their result not the
// answer; every caller reaches a point that ends the program before it shows one. Ctrl+C
// never cuts them.
#pragma once
#include "platform/termination.h"

inline bool program_ending() { return platform::termination_status() != 0; }
