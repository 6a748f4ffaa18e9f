// app/installed_files.h — the files installed with the program, found from where the program
// itself lives (PREFIX/bin beside PREFIX/share/tarvex), so an unpacked or moved tree works.
#pragma once
#include <string>

// The default workspace installed with the program (or the one of the source tree when it
// runs from its build directory); "" when none is found.
std::string default_workspace_directory();

// The expression help page: the workspace's own, else the one installed with the program,
// else the workspace's path (shown to the user, who may add the page there).
std::string expression_help_page();
