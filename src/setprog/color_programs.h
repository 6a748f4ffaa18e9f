// setprog/color_programs.h — the programs of the Program Colors Manager menu.
#pragma once
#include "shell/program_entry.h"

void edit_program_colors(const ProgramCall& call);        // ccol
void load_colors_settings_file(const ProgramCall& call);  // cload
void save_colors_settings_file(const ProgramCall& call);  // cupd
