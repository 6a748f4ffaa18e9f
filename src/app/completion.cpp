// app/completion.cpp — the names TAB completes in a terminal: the engine's functions, its
// constants and the current varlist's variables at expression prompts, the command names at
// the command prompt.
#include "app/completion.h"

#include "app/program_tables.h"
#include "expr/current_varlist.h"
#include "expr/engine_lists.h"
#include "platform/console.h"

namespace {

void add_values(std::vector<std::string>& names, ValueList* list) {
    if (!list) return;
    for (ValueEntry* entry = list->first; entry; entry = entry->next)
        names.emplace_back(entry->name);
}

}  // namespace

std::vector<std::string> completion_names(platform::LineKind kind) {
    std::vector<std::string> names;
    if (kind == platform::LineKind::Command) {
        for (const TableId id : command_lookup_order())
            for (const ProgramEntry& entry : program_table(id).entries)
                if (*entry.cmdname) names.emplace_back(entry.cmdname);
        for (const ProgramEntry& entry : additional_programs()) names.emplace_back(entry.cmdname);
        names.emplace_back("tvsc_init");
        names.emplace_back("exit");
        return names;
    }
    if (program_functions)
        for (FunctionEntry* entry = program_functions->first; entry; entry = entry->next)
            names.push_back(std::string(entry->name) + "(");
    add_values(names, program_constants);
    add_values(names, current_variables());
    return names;
}

