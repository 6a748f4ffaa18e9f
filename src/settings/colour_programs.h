// settings/colour_programs.h — the programs of the Program Colors Manager menu.
#pragma once

void edit_program_colours(int argc, char** argv);        // ccol
void load_colours_settings_file(int argc, char** argv);  // cload
void save_colours_settings_file(int argc, char** argv);  // cupd
