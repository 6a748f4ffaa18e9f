// setprog/colour_programs.h — the programs of the Program Colors Manager menu.
#pragma once
#include "shell/program_entry.h"

void edit_program_colours(const ProgramCall& call);        // ccol
void load_colours_settings_file(const ProgramCall& call);  // cload
void save_colours_settings_file(const ProgramCall& call);  // cupd
