// cmdline/script_file.h — script files: one command per line, or, in scripting mode, one
// Base Calculator input per line.
#pragma once
#include <string>

#include "shell/program_entry.h"

enum class ScriptRun { NotOpened, Completed, Interrupted };

// Runs every line. NotOpened (reported) when the file cannot be opened; Interrupted (reported)
// when a Ctrl+C stopped it after the line during which it was pressed (or before the next
// line, when it came between two).
ScriptRun run_script_file(const std::string& path);

void exec_program(const ProgramCall& call);  // "Execute Scriptfile (tvsc)"
