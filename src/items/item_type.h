// items/item_type.h — the four kinds of file-backed items: their words, file extensions,
// manager names and file dialog filters.
#pragma once
#include <optional>
#include <string_view>

#include "shell/file_helpers.h"

enum class ItemType { Varlist = 0, Matrix = 1, Log = 2, Layout = 3 };
inline constexpr int item_type_count = 4;
inline constexpr ItemType all_item_types[] = {ItemType::Varlist, ItemType::Matrix, ItemType::Log,
                                              ItemType::Layout};

// From the text after the last '.', compared exactly: "tvvl", "tvmat", "LOG", "INI".
std::optional<ItemType> type_from_extension(std::string_view path);

const char* type_word(ItemType type);       // "Varlist", "Matrix", "Log", "Layout"
const char* type_extension(ItemType type);  // "tvvl", "tvmat", "LOG", "INI"
const char* manager_name(ItemType type);    // "Variables Environments Manager", ...
const FileFilters& dialog_filters(ItemType type);
