// cmdline/command_programs.h — the command prompt and the listing of every command.
#pragma once

void command_prompt_program(int argc, char** argv);  // cmd
void command_listing_program(int argc, char** argv); // info
