// precise/precise_program.h — the `precise` command: a value to any number of significant
// digits, each one proven by interval arithmetic; and the same answer for tarvex --digits -e.
#pragma once
#include <string>

#include "shell/program_entry.h"

// precise EXPR [DIGITS]
void precise_program(const ProgramCall& call);

// The proven digits of `expression`, printing nothing: the digits text when `ok`, otherwise
// what went wrong as the terse mode words it ("division by zero (Eval Error 18)",
// "rand has no exact form", "operator without an operand (Parse Error 2,2)").
struct PreciseAnswer {
    bool ok = false;
    std::string text;
};
PreciseAnswer precise_answer(const std::string& expression, long digits);
