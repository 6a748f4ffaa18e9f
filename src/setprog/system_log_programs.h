// setprog/system_log_programs.h — the programs of the System Log Manager menu.
#pragma once
#include "shell/program_entry.h"

// sopen, screate and ssave: the row's mode says which (Open appends, the others empty).
void open_system_log_program(const ProgramCall& call);
void view_system_log_program(const ProgramCall& call);     // sread
void print_system_log_program(const ProgramCall& call);    // sprt
void edit_system_log_program(const ProgramCall& call);     // sedit
void save_system_log_program(const ProgramCall& call);     // supd
void reset_system_log_program(const ProgramCall& call);    // srel
void system_log_length_program(const ProgramCall& call);   // sslblen
void flush_system_log_program(const ProgramCall& call);    // eslbuf
void rename_system_log_program(const ProgramCall& call);   // sren
