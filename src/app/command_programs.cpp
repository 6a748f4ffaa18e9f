// app/command_programs.cpp — `cmd` reads one command and runs it; `info` prints the usage
// of one command or of all of them.
#include "app/command_programs.h"

#include "app/command_lookup.h"
#include "app/program_tables.h"
#include "cmdline/commands.h"
#include "input/line_read.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// What the prompt holds: longer lines are refused rather than cut.
constexpr std::size_t prompt_line_limit = 57;
constexpr std::size_t prompt_word_limit = 4;

}  // namespace

void command_prompt_program(const ProgramCall&) {
    print_colored(ColorRole::Credits, "Enter one Programs Macro-List Command.\n\n");
    const LineRead read = read_text_line(platform::LineKind::Command);
    // Ctrl+C while the command was typed: it is not run.
    if (read.end != InputEnd::Value || read.text.empty()) return;
    const std::string& line = read.text;
    std::vector<std::string> words = split_words(line);
    if (line.size() > prompt_line_limit || words.size() > prompt_word_limit) {
        print_error(EPERM, "Inserted Command exceeds %zu characters or %zu words", prompt_line_limit,
                    prompt_word_limit);
        return;
    }
    execute_command(std::move(words));
}

void command_listing_program(const ProgramCall& call) {
    if (!call.interactive()) {
        if (const ProgramEntry* entry = find_program(call.args[0]))
            print_usage(*entry);
        else
            print_error(EPERM, "SubProgram inserted CmdName hasn't been found into Programs Macro-List");
        return;
    }
    print_colored(ColorRole::User, "\n\n*** Program MACRO-LIST ***\n");
    print_plain("%s", SEPARATOR_LINE);
    print_stop_hint();
    print_plain("%s", SEPARATOR_LINE);
    for (TableId id : command_lookup_order())
        for (const ProgramEntry& entry : program_table(id).entries) {
            print_usage(entry);
            if (check_stop_request()) return;
        }
}
