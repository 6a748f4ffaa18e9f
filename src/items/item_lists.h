// items/item_lists.h — the four item lists, each with one current item, and the low-level
// operations on them. The current item's payload is the type's current content (the current
// Layout, the current log buffer, ...), updated whenever the current item changes.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "items/item_payload.h"
#include "items/item_type.h"

inline constexpr std::size_t max_items = 255;  // per type
inline constexpr std::size_t max_path_length = 259;

struct Item {
    std::string path;                      // as the user gave it; the item's identity
    std::unique_ptr<ItemPayload> payload;  // null when loading failed: never saved nor used
};

std::size_t item_count(ItemType type);
// Position of the current item; meaningful while the list is not empty.
std::size_t current_index(ItemType type);
Item& item_at(std::size_t position, ItemType type);
Item* current_item(ItemType type);  // null when the list is empty
// Position of the item with exactly this path, or item_count when none.
std::size_t item_find(const std::string& path, ItemType type);

// Adds an item with no payload at the end; false when the list already holds 255 items.
bool item_append(const std::string& path, ItemType type);
// Removes the item (and its payload) and keeps `current` on the same item where it can: on the
// item now at the removed position, or the new last one. The current pointer follows.
void item_remove(std::size_t position, ItemType type);
// Sets the current item and points the type's current pointer at its payload.
void set_current_index(std::size_t position, ItemType type);
// Points the type's current pointer at the current item's payload again (after a load).
void refresh_current_pointer(ItemType type);

// The type's loader on `path` (temporaries left by killed saves removed first); null when it
// cannot be loaded, reported by the loader, or as exhausted memory (code 12).
std::unique_ptr<ItemPayload> load_item_payload(ItemType type, const std::string& path);
// Loads the content of the item at `position` from its file (none when the loader refused it
// and said why). A load that ends the program (a signal during a long element, exit(N) in a
// line) takes the item out of its list, and a shutdown run from inside it skips the item, so
// that no item without content is reported as unreadable.
void load_item_content(std::size_t position, ItemType type);

// The operations that ask nothing (the interactive ones are in item_operations.h).

// Opens an existing file as a new item without questions (start-up, startup files); the
// first item of a type becomes current. False (reported) when the file is missing or the
// list is full.
bool item_open_path(ItemType type, const std::string& path);
// Writes the item's payload to its file; false (reported) when nothing was written, when no
// item of the type is loaded or when the item has no payload. An explicit save: it always
// writes, a lossy load included.
bool item_save(std::size_t position, ItemType type);

// Saves that the program makes by itself (autosaving, the exit-time save) and "save all"
// write only the files of items with the changed mark; an unmarked item counts as saved.
// An automatic save also keeps the file of an item whose load was lossy, says so once, and
// counts it as saved too (the file is safe; only an explicit save replaces it).
enum class SaveKind { All, Automatic };
bool item_save_if_changed(std::size_t position, ItemType type, SaveKind kind = SaveKind::Automatic);
// Saves every item of `type` and reports how many were saved.
void item_save_all(ItemType type, SaveKind kind = SaveKind::All);
// Path of the current item of `type`, empty when the list of that type is empty.
std::string current_item_path(ItemType type);
// Re-reads the current layout item's file into the current Layout.
void reload_current_layout();
// Sets the changed mark of the current layout item: every change to the current Layout.
void mark_current_layout_changed();

void reset_item_lists_for_tests();
