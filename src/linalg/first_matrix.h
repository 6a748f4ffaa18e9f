// linalg/first_matrix.h — what every Linear Algebra program does first: get its matrix from
// an argument word or from the interactive input, and the small steps they share afterwards.
#pragma once
#include <cstddef>

#include "matrix/matrix.h"
#include "shell/program_entry.h"

// The matrix from argument word `word` when there is one, else typed in. A matrix text without
// elements, or a non-square one for a square program, runs the usage and the interactive form.
// False when the program has nothing to work on (it then returns at once).
bool first_matrix(const ProgramCall& call, Matrix& m, bool square, std::size_t word = 0);

// The one-line text form of an argument word: false (after the usage and the interactive
// form) when it gives no element.
bool parse_matrix_word(const ProgramCall& call, std::size_t word, Matrix& m);

// "<title><value>.\n\n" in the User Executions colour, at the layout precision.
void print_scalar_result(const char* title, double value);

// The result into the current varlist's last-result slot while "Save last Results" is on.
void save_last_result(double value);

// "IO Automatic Deactivator": an inverse operation applies to one run only.
void apply_io_deactivator();

// A whole number of a mode word, for modes 0 … 3 (the integer part); -1 when the word is no
// such number (the caller shows its usage). NaN and far values never reach the conversion.
int mode_word(const char* word);
