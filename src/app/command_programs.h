// app/command_programs.h — the command prompt and the listing of every command.
#pragma once
#include "shell/program_entry.h"

void command_prompt_program(const ProgramCall& call);   // cmd
void command_listing_program(const ProgramCall& call);  // info
