// cmdline/commands.cpp — command lookup and execution.
#include "cmdline/commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "expr/number_input.h"
#include "items/item_lists.h"
#include "items/item_prompts.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/program_tables.h"
#include "shell/shell_state.h"

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = line.find(' ', at);
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

const ProgramEntry* find_program(std::string_view name) {
    for (TableId id : command_lookup_order())
        for (const ProgramEntry& entry : program_table(id).entries)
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

bool argument_number(const std::string& word, double& value) {
    if (setting_on(BoolSetting::SystemInputParser)) {
        std::string text = word;
        return parse_number_input(text, value);
    }
    value = std::strtod(word.c_str(), nullptr);
    return true;
}

namespace {

void exit_command(const std::string& word) {
    double value = 0;
    if (!argument_number(word, value)) {
        print_error(1, "Parse Error on exit command.");
        return;
    }
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        print_error(33, "exit accepts only integers between %d and %d", -2147483647 - 1,
                    2147483647);
        return;
    }
    exit_program(static_cast<int>(value));
}

}  // namespace

void execute_command(std::vector<std::string> words) {
    if (words.empty()) return;
    if (words[0] == "tvsc_init") {
        set_scripting(true);
        print_colored(ColorRole::User, "\nScripting Mode has been enabled.\n\n");
        return;
    }
    if (words.size() == 2 && words[0] == "exit") {
        exit_command(words[1]);
        return;
    }
    const ProgramEntry* entry = find_program(words[0]);
    if (!entry) {
        print_error(1, "SubProgram hasn't been found in Program Macro-List");
        return;
    }
    last_choice = static_cast<std::uint8_t>(entry_position(*entry));
    std::vector<char*> argv;
    for (std::size_t i = 1; i < words.size() && argv.size() < 255; ++i)
        argv.push_back(words[i].data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size() - 1);
    entry->handler(argc, argc ? argv.data() : nullptr);
}

void print_usage(const ProgramEntry& entry) {
    print_colored(ColorRole::Errors, "\nUSAGE: ");
    print_system("%s %s;\n", entry.cmdname, entry.usage);
}

void usage_error(const ProgramEntry& entry) {
    print_usage(entry);
    entry.handler(0, nullptr);
}

const ProgramEntry& invoking_entry(ProgramHandler handler) {
    const ProgramEntry* first = nullptr;
    for (int t = 0; t < program_table_count; ++t) {
        const auto entries = program_table(static_cast<TableId>(t)).entries;
        if (last_choice < entries.size() && entries[last_choice].handler == handler)
            return entries[last_choice];
        for (const ProgramEntry& entry : entries)
            if (!first && entry.handler == handler) first = &entry;
    }
    return first ? *first : program_table(TableId::Main).entries[0];
}

namespace {

// Digits only, saturating: a word too long for any index still reads as a number too large.
bool plain_index(const std::string& word, double& value) {
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
    value = 0;
    for (char c : word) value = std::min(value * 10 + (c - '0'), 1e18);
    return true;
}

}  // namespace

std::optional<std::size_t> parse_item_index(const std::string& word, const ProgramEntry& entry,
                                            ItemType type) {
    const std::size_t count = item_count(type);
    double value = 0;
    bool read = false;
    if (setting_on(BoolSetting::SystemInputParser)) {
        std::string text = word;
        read = parse_number_input(text, value);
    } else {
        read = plain_index(word, value);
    }
    if (read && count > 0 && whole_in_range(value, 0, std::min<double>(count - 1, 0xFFFF)))
        return static_cast<std::size_t>(value);
    usage_error(entry);
    return std::nullopt;
}
