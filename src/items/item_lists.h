// items/item_lists.h — the loaded items and the current item of each type. For now only
// layouts are kept: the other types are opened by the item lists once they exist.
#pragma once
#include <string>

#include "items/item_type.h"

// Opens `path` as an item of `type`; the first item of a type becomes current.
bool item_open_path(ItemType type, const std::string& path);
// Path of the current item of `type`, empty when the list of that type is empty.
std::string current_item_path(ItemType type);
// Writes every item of `type` to its file.
void item_save_all(ItemType type);
// Re-reads the current layout item's file into the current Layout.
void reload_current_layout();
void reset_item_lists_for_tests();
