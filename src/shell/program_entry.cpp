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

// The usage line, reported as the error it is: the command could not run as written.
void report_usage_error(const ProgramEntry& entry) {
    const ErrorMessage error;
    print_usage(entry);
}

void usage_error(const ProgramEntry& entry) {
    report_usage_error(entry);
    run_interactive(entry);
}
