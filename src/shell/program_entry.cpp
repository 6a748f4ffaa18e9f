// shell/program_entry.cpp — the usage line and the interactive fallback shared by every program.
#include "shell/program_entry.h"

#include "shell/output.h"

void run_interactive(const ProgramEntry& entry) { entry.handler(ProgramCall{entry, {}}); }

void print_usage(const ProgramEntry& entry) {
    print_colored(ColorRole::Errors, "\nUSAGE: ");
    print_colored(ColorRole::System, "%s %s;\n", entry.cmdname, entry.usage);
}

void usage_error(const ProgramEntry& entry) {
    print_usage(entry);
    run_interactive(entry);
}

void program_not_available(const ProgramCall&) {
    print_plain("This program is not available yet.\n");
}
