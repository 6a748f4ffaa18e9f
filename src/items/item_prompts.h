// items/item_prompts.h — argument words shared by the item operations: the position of an
// item, a log buffer's length.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "items/item_type.h"
#include "shell/program_entry.h"

// An argument word read as the position of an item of `type`: a whole number below the item
// count (an expression with "System INPUT Parser" on, digits only with it off). Otherwise the
// usage line and the entry's interactive form run, and the result is empty.
std::optional<std::size_t> parse_item_index(const std::string& word, const ProgramEntry& entry,
                                            ItemType type);

// A log buffer length given as argument word `index`: an expression with "System INPUT Parser"
// on, otherwise its leading digits. Left empty when there is no such word. False when the
// expression failed: the usage line and the entry's interactive form have then run.
bool buffer_length_argument(const ProgramCall& call, std::size_t index,
                            std::optional<double>& length);
