// calc/base_calculator.h — the calculator's two programs, the Base Calculator (command `calc`)
// and the change of its operation identifiers (`coids`), and the seam through which the
// calculator reaches the shell's random seed value.
#pragma once
#include <cstdint>

// Expression mode ("Base Calculator Parser" on): the argument words joined by single blanks,
// or a typed line, evaluated by the expression prompt with every option. Operation mode:
// "a identifier b" from the same text or typed, checked, performed and shown.
void base_calculator(int argc, char** argv);

// "Change Operations Identifiers": two argument words, old and new identifier, or asked for.
void change_identifier(int argc, char** argv);

// The 16-bit random seed value that "Change Random Seed" (operation 21) shows and sets. The
// start-up points it at the shell's copy; while it is null the calculator keeps its own.
extern std::uint16_t* calculator_random_seed;
