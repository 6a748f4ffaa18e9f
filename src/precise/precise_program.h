// precise/precise_program.h — the `precise` command: a value to any number of significant
// digits, each one proven by interval arithmetic.
#pragma once
#include "shell/program_entry.h"

// precise EXPR [DIGITS]
void precise_program(const ProgramCall& call);
