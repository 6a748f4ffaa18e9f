// calc/base_calculator.h — the calculator's two programs, the Base Calculator (command `calc`)
// and the change of its operation identifiers (`coids`).
#pragma once
#include "shell/program_entry.h"

// Expression mode ("Base Calculator Parser" on): the argument words joined by single blanks,
// or a typed line, evaluated by the expression prompt with every option. Operation mode:
// "a identifier b" from the same text or typed, checked, performed and shown.
void base_calculator(const ProgramCall& call);

// "Change Operations Identifiers": two argument words, old and new identifier, or asked for.
void change_identifier(const ProgramCall& call);

