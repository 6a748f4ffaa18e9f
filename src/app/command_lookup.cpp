// app/command_lookup.cpp — command lookup over the program tables.
#include "app/command_lookup.h"

#include "app/program_tables.h"

const ProgramEntry* find_program(std::string_view name) {
    for (TableId id : command_lookup_order())
        for (const ProgramEntry& entry : program_table(id).entries)
            if (name == entry.cmdname) return &entry;
    for (const ProgramEntry& entry : additional_programs())
        if (name == entry.cmdname) return &entry;
    return nullptr;
}

int entry_position(const ProgramEntry& entry) {
    for (int t = 0; t < program_table_count; ++t) {
        const auto entries = program_table(static_cast<TableId>(t)).entries;
        if (&entry >= entries.data() && &entry < entries.data() + entries.size())
            return static_cast<int>(&entry - entries.data());
    }
    return 0;
}

FoundProgram find_program_with_position(std::string_view name) {
    const ProgramEntry* entry = find_program(name);
    return {entry, entry ? entry_position(*entry) : 0};
}
