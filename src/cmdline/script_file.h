// cmdline/script_file.h — script files: one command per line, or, in scripting mode, one
// Base Calculator input per line.
#pragma once
#include <string>

#include "shell/program_entry.h"

// Runs every line; false (reported) when the file cannot be opened.
bool run_script_file(const std::string& path);

void exec_program(const ProgramCall& call);  // "Execute Scriptfile (tvsc)"
