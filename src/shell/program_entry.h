// shell/program_entry.h — one program of a menu and the way every handler is called.
#pragma once
#include <cstdint>

// argc 0: the program prompts for everything. Otherwise argv holds the argument words (after
// the command name) and the program takes its inputs from them.
using ProgramHandler = void (*)(int argc, char** argv);

inline constexpr std::uint32_t KIND_PROGRAM = 0;
inline constexpr std::uint32_t KIND_COMMAND = 1;
inline constexpr std::uint32_t KIND_SUBMENU = 3;

struct ProgramEntry {
    const char* name;
    const char* cmdname;
    const char* usage;
    ProgramHandler handler;
    std::uint32_t kind;
};
