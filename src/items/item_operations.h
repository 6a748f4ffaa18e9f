// items/item_operations.h — what a user does with items: choose, open, create, save as, view,
// print, save, delete, reset and rename. A position equal to the item count means that none
// was given: the operation then asks with item_select.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "items/item_lists.h"

enum class AddMode { Open, Create, SaveAs };
enum class DeleteMode { Delete, DeletePhysical, DeleteAll, DeleteAllPhysical };

// The position chosen by the user, or item_count when the user went back.
std::size_t item_select(ItemType type);
void item_choose_current(std::size_t position, ItemType type);
// Makes an item current with the "CURRENT ..." line; saves the previous current item first when
// "Lists Items Autosaving" is on and `save_previous` is true.
void item_make_current(std::size_t position, ItemType type, bool save_previous);
void show_current_item(ItemType type);

void item_add(const std::optional<std::string>& path, ItemType type, AddMode mode);
void item_view(std::size_t position, ItemType type);
void item_print(std::size_t position, ItemType type);
void item_save_current(ItemType type);
void item_delete(std::size_t position, ItemType type, DeleteMode mode);
void item_reset(std::size_t position, ItemType type);
void item_rename(const std::optional<std::string>& name, std::size_t position, ItemType type);

// A new name is refused (and reported) when it is too short, too long for its extension to
// fit a path, or holds a '.' or a '/'.
bool valid_item_name(const std::string& name, ItemType type);
