// linalg/linalg_programs.h — the programs of the "Linear Algebra Operations" menu. Each takes
// its matrices from the argument words (the one-line text form) or has them typed in.
#pragma once
#include "shell/program_entry.h"

void sort_program(const ProgramCall& call);
void norm_program(const ProgramCall& call);
void determinant_program(const ProgramCall& call);
void trace_program(const ProgramCall& call);
void rank_program(const ProgramCall& call);
void svd_program(const ProgramCall& call);
void inverse_program(const ProgramCall& call);
void transpose_program(const ProgramCall& call);
void ill_condition_program(const ProgramCall& call);
void lu_program(const ProgramCall& call);

void sum_program(const ProgramCall& call);
// Matrixes Product, N Power, Matrix per Vector, Vector per Vector, Vectors Scalar Product: the
// row's mode says which.
void product_program(const ProgramCall& call);
// Matrix per Scalar Product and Scalar Division Matrix, by the row's mode.
void scalar_program(const ProgramCall& call);
