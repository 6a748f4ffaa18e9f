// setprog/settings_programs.h — the single-setting programs of the Edit PROGRAM Settings menu.
#pragma once
#include "shell/program_entry.h"

void change_precision(const ProgramCall& call);           // prec
void change_stabilizer_factor(const ProgramCall& call);   // sfact
void change_random_seed(const ProgramCall& call);         // rseed
void change_memoizable_indexes(const ProgramCall& call);  // mmidx
void change_exit_char(const ProgramCall& call);           // echar
void toggle_bool_setting(const ProgramCall& call);        // bools
void flush_memoizers_program(const ProgramCall& call);    // embuf
void flush_streams_program(const ProgramCall& call);      // ebufs
void restore_default_settings(const ProgramCall& call);   // def

// The seams of this folder that start-up fills in.
struct SettingsProgramHooks {
    // The start-up defaults (exit character, seed, operation identifiers, engine lists, the
    // current layout re-read), which belong to the layer above.
    void (*restore_defaults)() = nullptr;
};
SettingsProgramHooks& settings_program_hooks();
