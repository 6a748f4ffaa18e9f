// app/command_lookup.h — programs found by their command name in the program tables.
#pragma once
#include <string_view>

#include "cmdline/commands.h"

// The first entry with this command name in lookup order; null when none.
const ProgramEntry* find_program(std::string_view name);
