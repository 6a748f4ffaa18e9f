// cmdline/commands.cpp — command execution.
#include "cmdline/commands.h"

#include "expr/number_read.h"
#include "items/varlist_payload.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// Splits a command line into words and runs the command named by the first. execute_command
// handles tvsc_init and a two-word exit itself; other names go to lookup_program, which asks the
// function held in command_hooks(). While none is set, lookups give null and only the built-in
// words are known.
void exit_command(const std::string& word) {
    double value = 0;
    if (!argument_number(word, value)) {
        print_error(EPERM, "Parse Error on exit command.");
        return;
    }
    // Written as a negation so that NaN is refused too, before the cast to int.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        print_error(EDOM, "exit accepts only integers between %d and %d", -2147483647 - 1,
                    2147483647);
        return;
    }
    exit_program(static_cast<int>(value));
}

}  // namespace

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    words.reserve(4);
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = line.find(' ', at);
        // For the last word end is npos: substr stops at the line's end, and the next search ends
        // the loop.
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

CommandHooks& command_hooks() {
    static CommandHooks hooks;
    return hooks;
}

const ProgramEntry* lookup_program(std::string_view name) {
    const ProgramLookup lookup = command_hooks().program_lookup;
    return lookup ? lookup(name) : nullptr;
}

bool is_command_name(std::string_view name) {
    return name == "tvsc_init" || name == "exit" || lookup_program(name) != nullptr;
}

void execute_command(std::vector<std::string> words) {
    if (words.empty()) return;
    write_due_autosaves();
    if (words[0] == "tvsc_init") {
        set_scripting(true);
        print_colored(ColorRole::User, "\nScripting Mode has been enabled.\n\n");
        return;
    }
    // A bare exit fails this test and is looked up as a program.
    if (words.size() == 2 && words[0] == "exit") {
        exit_command(words[1]);
        return;
    }
    const ProgramEntry* entry = lookup_program(words[0]);
    if (!entry) {
        print_error(EPERM, "SubProgram hasn't been found in Program Macro-List");
        return;
    }
    // These pointers refer into words, which must outlive the run_program call.
    std::vector<char*> argv;
    for (std::size_t i = 1; i < words.size() && argv.size() < 255; ++i)
        argv.push_back(words[i].data());
    run_program(*entry, argv);
}
