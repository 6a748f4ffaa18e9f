// cmdline/commands.h — programs run by command name: lookup, execution, usage messages.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_type.h"
#include "shell/program_entry.h"

// Words split at blanks (spaces only); runs of blanks make no empty words.
std::vector<std::string> split_words(std::string_view line);

// The first entry with this command name in lookup order; null when none.
const ProgramEntry* find_program(std::string_view name);
// Position of `entry` within its own table.
int entry_position(const ProgramEntry& entry);

// words[0] is the command name; "tvsc_init" and "exit N" are built in.
void execute_command(std::vector<std::string> words);

void print_usage(const ProgramEntry& entry);
// The usage line, then the entry's program in its interactive form.
void usage_error(const ProgramEntry& entry);
// The entry at last_choice among the entries sharing `handler`'s table (for shared handlers).
const ProgramEntry& invoking_entry(ProgramHandler handler);

// A command argument read as a number: an expression with "System INPUT Parser" on,
// otherwise the standard decimal conversion (text that is not a number gives 0).
bool argument_number(const std::string& word, double& value);

// An argument word read as the position of an item of `type`: a whole number below the item
// count (an expression with "System INPUT Parser" on, digits only with it off). Otherwise the
// usage line and the entry's interactive form run, and the result is empty.
std::optional<std::size_t> parse_item_index(const std::string& word, const ProgramEntry& entry,
                                            ItemType type);
