// precise/precise_program.h — the `precise` command: a value to any number of significant
// digits, each one proven by interval arithmetic; and the same answer for tarvex --digits -e.
#pragma once
#include <string>

#include "shell/program_entry.h"

// precise EXPR [DIGITS]
void precise_program(const ProgramCall& call);

// The proven digits of an expression, printing nothing: the digits text when `ok`, otherwise
// what went wrong as the terse mode words it ("division by zero (Eval Error 18)",
// "rand has no exact form", "operator without an operand (Parse Error 2,2)").
struct PreciseAnswer {
    bool ok = false;
    std::string text;
};
// The expressions of one tarvex --digits call, answered in turn: each sees what the ones
// before it assigned, as the double evaluation's expressions share their variables. The
// earlier expressions are kept as text and proven again before each later one, so their
// values stay exact, not rounded to the digits printed.
class PreciseSession {
public:
    explicit PreciseSession(long digits) : digits_(digits) {}
    PreciseAnswer answer(const std::string& expression);

private:
    long digits_;
    std::string earlier_;  // the statements answered so far, each ending with ";"
};
