// cmdline/commands.h — programs run by command name: words, execution, the built-in words.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/program_entry.h"

// Words split at blanks (spaces only); runs of blanks make no empty words.
std::vector<std::string> split_words(std::string_view line);

// How the executor finds a program by its command name (null when no table has it).
using ProgramLookup = const ProgramEntry* (*)(std::string_view name);

// The seams of this folder that start-up fills in.
struct CommandHooks {
    ProgramLookup program_lookup = nullptr;  // the program tables live above this folder
};
CommandHooks& command_hooks();
const ProgramEntry* lookup_program(std::string_view name);

// A program's command name, or one of the built-in words "tvsc_init" and "exit".
bool is_command_name(std::string_view name);

// words[0] is the command name; "tvsc_init" and "exit N" are built in.
void execute_command(std::vector<std::string> words);
