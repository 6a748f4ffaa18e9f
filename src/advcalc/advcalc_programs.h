// advcalc/advcalc_programs.h — the eleven programs of the Advanced Calculator menu. Each asks
// for its input when called without words, and reads it from the words otherwise, showing its
// usage (and then asking) when they do not fit.
#pragma once
#include "shell/program_entry.h"

void second_grade_equations(const ProgramCall& call);  // secgreqs
void complex_numbers_sum(const ProgramCall& call);     // csum
void complex_numbers_product(const ProgramCall& call); // cprod
void formatted_date(const ProgramCall& call);          // date
void difference_tables(const ProgramCall& call);       // dftables
void lagrange_interpolation(const ProgramCall& call);  // intrpl
void greatest_eigen_value(const ProgramCall& call);    // geival
void function_integration(const ProgramCall& call);    // fint
void straight_line_fitting(const ProgramCall& call);   // slinef
void parabolic_curve_fitting(const ProgramCall& call); // pcurvef
void linear_systems_solver(const ProgramCall& call);   // meqslvr
