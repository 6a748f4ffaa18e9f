// cmdline/script_file.h — script files: one command per line, or, in scripting mode, one
// Base Calculator input per line.
#pragma once
#include <string>

// Runs every line; false (reported) when the file cannot be opened.
bool run_script_file(const std::string& path);

void exec_program(int argc, char** argv);  // "Execute Scriptfile (tvsc)"
