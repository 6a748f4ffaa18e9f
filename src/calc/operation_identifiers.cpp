// calc/operation_identifiers.cpp — the program that changes operation identifiers.
#include "calc/operation_identifiers.h"

#include <cstring>
#include <string>

#include "calc/base_calculator.h"
#include "calc/operation_input.h"
#include "calc/operation_table.h"
#include "cmdline/commands.h"
#include "input/line_read.h"
#include "platform/console.h"
#include "shell/output.h"

namespace {

// Replaces one identifier of the working operation table, taking the old and new words from
// arguments or from typed lines. Both routes end in replace_identifier, which writes the table
// only after its checks pass and prints nothing on refusal, so its callers report it: the prompt
// then asks again, while the argument route adds the usage error.
void report_refused_pair() {
    print_error(EPERM, "Invalid inserted Identifier\nor not correxpondant to any Operation");
}

// Reads lines until one holds an acceptable pair of words.
void ask_for_pair() {
    print_plain("\nEnter new Operations Identifier\n");
    print_plain("by using expected syntax: (and by respecting white spaces):\n"
                "[old_identifier] [new_identifier].\n\n");
    for (;;) {
        std::string old_identifier, new_identifier;
        const LineRead line = read_text_line();
        if (line.end == InputEnd::Empty) return;  // the input ended during the shutdown
        if (line.end == InputEnd::Interrupted) continue;
        std::string_view rest = line.text;
        // The second word is taken from what the first left over, and words after it are ignored.
        if (take_word(rest, old_identifier) && take_word(rest, new_identifier) &&
            replace_identifier(old_identifier, new_identifier))
            return;
        report_refused_pair();
    }
}

}  // namespace

bool replace_identifier(std::string_view old_identifier, std::string_view new_identifier) {
    // An empty identifier would mark the end of the operation's list and hide the slots after it.
    if (new_identifier.size() > max_identifier_length || new_identifier.empty()) return false;
    const auto found = find_operation(old_identifier);
    // Because the new word must be unknown, giving the same word twice is refused as well.
    if (!found || find_operation(new_identifier)) return false;
    platform::discard_pending_input();
    Operation& op = operation_table()[found->operation];
    const std::string old_text(old_identifier), new_text(new_identifier);
    print_system("%s Operations Identifier has been correclty changed from: %s a %s.\n", op.name,
                 old_text.c_str(), new_text.c_str());
    char* slot = op.identifiers[found->slot];
    // Clearing all 50 bytes removes the tail of a longer old identifier and supplies the
    // terminator that memcpy doesn't copy.
    std::memset(slot, 0, identifier_capacity);
    std::memcpy(slot, new_text.data(), new_text.size());
    return true;
}

void change_identifier(const ProgramCall& call) {
    if (call.interactive()) {
        ask_for_pair();
        return;
    }
    const ProgramEntry& entry = call.entry;
    if (call.args.size() != 2) {
        usage_error(entry);
        return;
    }
    if (!replace_identifier(call.args[0], call.args[1])) {
        report_refused_pair();
        usage_error(entry);
    }
}
