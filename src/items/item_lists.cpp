// items/item_lists.cpp — the four lists, their current items and the operations that ask
// nothing: opening a file at start-up, saving, and the current pointers.
#include "items/item_lists.h"

#include <array>
#include <new>
#include <vector>

#include "items/layout_payload.h"
#include "platform/atomic_file.h"
#include "items/varlist_payload.h"
#include "settings/layout_file.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"

namespace {

// Keeps one list of items per type and tells each payload kind which payload is current. Opening a
// path appends an item, loads its content and selects it only if the list was empty. Removing an
// item or selecting another ends by handing the current payload, or null, to make_current.
// item_save_if_changed decides whether a write is due and leaves the writing to item_save, which
// resets the change and lossy marks only after success.
struct ItemList {
    std::vector<Item> items;
    // Below items.size() while there are items, 0 when there are none; current_item indexes
    // without a check on the strength of this.
    std::size_t current = 0;
};

std::array<ItemList, item_type_count> lists;

// The enum value is the array index, unchecked, so the item types must number from 0 up to
// item_type_count - 1.
ItemList& list_of(ItemType type) { return lists[static_cast<int>(type)]; }

}  // namespace

std::size_t item_count(ItemType type) { return list_of(type).items.size(); }
std::size_t current_index(ItemType type) { return list_of(type).current; }
Item& item_at(std::size_t position, ItemType type) { return list_of(type).items.at(position); }

// Points into the vector: an append or a removal can invalidate it, so fetch it again afterwards.
Item* current_item(ItemType type) {
    ItemList& list = list_of(type);
    return list.items.empty() ? nullptr : &list.items[list.current];
}

// Returns the item count when nothing matches. Paths are compared as plain text, so "a" and "./a"
// are different items.
std::size_t item_find(const std::string& path, ItemType type) {
    const std::vector<Item>& items = list_of(type).items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].path == path) return i;
    return items.size();
}

bool item_append(const std::string& path, ItemType type) {
    ItemList& list = list_of(type);
    if (list.items.size() >= max_items) return false;
    // Growth may move the items, but each payload stays where it is behind its unique_ptr, so the
    // pointer given to make_current remains good.
    list.items.push_back(Item{path, nullptr});
    return true;
}

void item_remove(std::size_t position, ItemType type) {
    ItemList& list = list_of(type);
    if (position >= list.items.size()) return;
    // Point away from the payload before it is released.
    payload_kind(type).make_current(nullptr);
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(position));
    if (list.items.empty()) {
        list.current = 0;
        return;
    }
    // Keeps the same item current when an earlier one goes: current 2, removing 0, gives 1.
    // Removing the current item selects its successor, or the new last item if it was the last:
    // with four items, removing 3 gives 2.
    if (position < list.current) --list.current;
    if (list.current >= list.items.size()) list.current = list.items.size() - 1;
    refresh_current_pointer(type);
}

void set_current_index(std::size_t position, ItemType type) {
    ItemList& list = list_of(type);
    if (position >= list.items.size()) return;
    list.current = position;
    refresh_current_pointer(type);
}

void refresh_current_pointer(ItemType type) {
    Item* item = current_item(type);
    payload_kind(type).make_current(item ? item->payload.get() : nullptr);
}

// Running out of memory becomes a message and null, the same result as a failed load; other
// exceptions pass through.
std::unique_ptr<ItemPayload> load_item_payload(ItemType type, const std::string& path) {
    platform::remove_stale_temporaries(path);
    try {
        return payload_kind(type).load(path);
    } catch (const std::bad_alloc&) {
        print_message<messages::out_of_memory>();
        return nullptr;
    }
}

namespace {
// The item whose content is being read: a shutdown run from inside its load (exit(N) in one
// of its lines) leaves it alone rather than report it as unreadable.
const Item* item_in_load = nullptr;
}  // namespace

void load_item_content(std::size_t position, ItemType type) {
    if (!payload_kind(type).load) return;
    Item& item = item_at(position, type);
    item_in_load = &item;
    try {
        item.payload = load_item_payload(type, item.path);
    } catch (...) {
        item_in_load = nullptr;
        item_remove(position, type);
        throw;
    }
    item_in_load = nullptr;
}

bool item_open_path(ItemType type, const std::string& path) {
    if (!file_exists(path)) {
        print_error(ENOENT, "An error during:\n%s\n%s File opening process might have occurred",
                    path.c_str(), type_word(type));
        return false;
    }
    const bool was_empty = item_count(type) == 0;
    if (!item_append(path, type)) {
        print_message<messages::item_add_failed>(path.c_str(), type_word(type));
        return false;
    }
    if (payload_kind(type).load) {
        const std::size_t position = item_count(type) - 1;
        load_item_content(position, type);
        if (!item_at(position, type).payload) {  // the loader said why; not kept
            item_remove(position, type);
            return false;
        }
    }
    if (was_empty) set_current_index(0, type);
    return true;
}

bool item_save(std::size_t position, ItemType type) {
    flush_autosaves();  // a put-off autosave never lands after this save
    if (item_count(type) == 0) {
        print_message<messages::no_items_loaded>(type_word(type));
        return false;
    }
    Item& item = item_at(position, type);
    if (!item.payload) {
        // Its file could not be read: writing the empty content would destroy it.
        print_message<messages::file_access>("read", item.path.c_str());
        return false;
    }
    // A failed save returns with the change mark still set, so a later save tries again.
    if (!item.payload->save(item.path)) return false;
    item.payload->clear_changed();
    item.payload->lossy = false;  // the file holds the content now
    return true;
}

bool item_save_if_changed(std::size_t position, ItemType type, SaveKind kind) {
    if (position >= item_count(type)) return item_save(position, type);
    Item& item = item_at(position, type);
    if (!item.payload && &item == item_in_load) return false;  // not read yet: nothing to save
    if (!item.payload) return item_save(position, type);  // reports the unreadable file
    // Unchanged content is skipped only while its file is there: a vanished file is written
    // again (or its failure reported), never counted as saved.
    if (!item.payload->changed() && !item.payload->refuses_save() && file_exists(item.path))
        return true;
    if (kind == SaveKind::Automatic && item.payload->lossy) {
        if (!item.payload->kept_reported)
            print_system("\n%s File:\n%s\nkept as it is: it did not load whole,\n"
                         "so only an explicit save writes it.\n\n",
                         type_word(type), item.path.c_str());
        item.payload->kept_reported = true;
        return true;  // kept on purpose: counted as a save would have been
    }
    return item_save(position, type);
}

// Counts successes, not writes: one item written, one unchanged and one failed give 2.
void item_save_all(ItemType type, SaveKind kind) {
    unsigned saved = 0;
    for (std::size_t i = 0; i < item_count(type); ++i)
        if (item_save_if_changed(i, type, kind)) ++saved;
    print_colored(ColorRole::User, "%u elements has been correctly saved.\n\n", saved);
}

std::string current_item_path(ItemType type) {
    const Item* item = current_item(type);
    return item ? item->path : std::string();
}

void reload_current_layout() {
    if (Item* item = current_item(ItemType::Layout))
        if (Layout* layout = layout_of(*item)) {
            // Reads into the existing Layout object, so the current pointer needs no refresh. A
            // failed read leaves the change mark alone.
            if (read_layout(*layout, item->path)) item->payload->clear_changed();
        }
}

void mark_current_layout_changed() {
    if (Item* item = current_item(ItemType::Layout))
        if (item->payload) item->payload->mark_changed();
}

void reset_item_lists_for_tests() {
    for (ItemType type : all_item_types) {
        // Comes before the clear, which destroys the payloads the current pointer may refer to.
        payload_kind(type).make_current(nullptr);
        list_of(type).items.clear();
        list_of(type).current = 0;
    }
}
