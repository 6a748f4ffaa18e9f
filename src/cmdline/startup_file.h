// cmdline/startup_file.h — startup files: one item path per line, the type from the path's
// extension; and the two programs that load and write them.
#pragma once
#include <string>

#include "shell/program_entry.h"

// Opens every item the file names (lines of an unknown type are skipped); false when the
// file cannot be opened.
bool load_startup_file(const std::string& path);
// Writes the path of every loaded item, varlists, matrices, logs, layouts, each in list order;
// false (reported) when the file cannot be written.
bool write_startup_file(const std::string& path);

void load_startup_file_program(const ProgramCall& call);    // tvload
void create_startup_file_program(const ProgramCall& call);  // tvcreate
