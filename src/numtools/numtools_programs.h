// numtools/numtools_programs.h — the numeric tools beside plot: a definite integral, a root of
// a function, the roots of a polynomial and the eigenvalues of a matrix.
#pragma once
#include "shell/program_entry.h"

void integ_program(const ProgramCall& call);
void solve_program(const ProgramCall& call);
void roots_program(const ProgramCall& call);
void eig_program(const ProgramCall& call);
