// app/program_tables.h — the twelve program tables every menu and command is built from.
#pragma once
#include <cstdint>
#include <span>

#include "shell/program_entry.h"

struct ProgramTable {
    const char* title;                    // the name of the entry that opens it; "" for main
    std::span<const ProgramEntry> entries;
};

enum class TableId : std::uint8_t {
    Main, AdvancedCalculator, LinearAlgebra, VariablesEnvironments, Matrixes, Logs, SystemLog,
    Layouts, Settings, Colors, Scripts, StartupFiles,
};
inline constexpr int program_table_count = 12;

const ProgramTable& program_table(TableId id);

// The tables walked by command lookup and the `info` listing, in order: tables 1 to 10 and
// then the startup-file table. The scripts table is reachable only from its menu.
std::span<const TableId> command_lookup_order();

// Commands that no menu shows and `info` does not list (plot): command lookup tries them
// after every table.
std::span<const ProgramEntry> additional_programs();
