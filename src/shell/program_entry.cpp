// shell/program_entry.cpp — the usage line and the interactive fallback shared by every program.
#include "shell/program_entry.h"

#include <new>

#include "shell/output.h"

void run_program(const ProgramEntry& entry, ProgramArgs args) {
    try {
        entry.handler(ProgramCall{entry, args});
    } catch (const std::bad_alloc&) {
        report_out_of_memory(nullptr);  // the program is abandoned; its menu goes on
    }
}

void run_interactive(const ProgramEntry& entry) { run_program(entry, {}); }

void print_usage(const ProgramEntry& entry) {
    print_colored(ColorRole::Errors, "\nUSAGE: ");
    print_colored(ColorRole::System, "%s %s;\n", entry.cmdname, entry.usage);
}

void report_usage(const ProgramEntry& entry) {
    print_colored(ColorRole::Errors, "\nUSAGE: ");
    print_colored_error(ColorRole::System, "%s %s;\n", entry.cmdname, entry.usage);
}

void usage_error(const ProgramEntry& entry) {
    report_usage(entry);
    run_interactive(entry);
}
