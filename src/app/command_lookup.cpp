// app/command_lookup.cpp — command lookup over the program tables.
#include "app/command_lookup.h"

#include "app/program_tables.h"

// Scans the menu tables in lookup order, then the additional programs, and returns a pointer to
// the first exact, case-sensitive match or null.
const ProgramEntry* find_program(std::string_view name) {
    for (TableId id : command_lookup_order())
        for (const ProgramEntry& entry : program_table(id).entries)
            if (name == entry.cmdname) return &entry;
    for (const ProgramEntry& entry : additional_programs())
        if (name == entry.cmdname) return &entry;
    return nullptr;
}
