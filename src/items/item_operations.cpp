// items/item_operations.cpp — the user-level item operations with their questions and
// messages; the lists themselves are in item_lists.cpp.
#include "items/item_operations.h"

#include <cerrno>
#include <cstring>

#include "expr/number_read.h"
#include "input/file_choice.h"
#include "input/letter_choice.h"
#include "input/line_read.h"
#include "input/number_prompt.h"
#include "items/item_prompts.h"
#include "items/title.h"
#include "items/varlist_payload.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/text_helpers.h"

namespace {

// Turns a user's request on an item into questions, calls on the item lists and messages. An
// operation first settles which item or path is meant: a position at or past the item count means
// none was given, and the same answer from the selector ends the operation. Adding, renaming and
// resetting announce success only after the file step has worked, and a failed add takes its new
// item out of the list again. The lists and their current items are shared state, so with
// autosaving on, the current item is saved before it is replaced or deleted.
constexpr std::size_t letter_list_limit = 26;

bool autosaving() { return setting_on(BoolSetting::ListsItemsAutosaving); }

std::size_t select_by_path(ItemType type) {
    print_colored(ColorRole::Credits, "Enter the desired %s File Path.\n", type_word(type));
    print_colored(ColorRole::Credits, "or insert %c to exit SubProgram: %s.\n", '.',
                  manager_name(type));
    print_plain("%s", SEPARATOR_LINE);
    for (;;) {
        const std::string word = read_word();
        // Only the first character is tested, so ./x goes back just as a lone dot does. The item
        // count, one past the last valid position, stands for going back.
        if (word[0] == '.') return item_count(type);
        const std::size_t position = item_find(word, type);
        if (position < item_count(type)) return position;
        print_error(ENOENT, "Inserted Path:\n%s\nrefers to a non-existant %s Item Type",
                    word.c_str(), type_word(type));
    }
}

std::size_t select_by_letter(ItemType type) {
    const std::size_t count = item_count(type);
    const QuietHidden menu;
    for (std::size_t i = 0; i < count; ++i)
        print_letter_row(static_cast<int>(i), item_at(i, type).path.c_str());
    print_plain("- %c: Back to %s SubProgram.\n\n", static_cast<char>('A' + count),
                manager_name(type));
    print_plain("%s", SEPARATOR_LINE);
    return static_cast<std::size_t>(choose_letter(static_cast<int>(count) + 1));
}

std::size_t select_by_number(ItemType type) {
    const std::size_t count = item_count(type);
    {
        const QuietHidden menu;
        for (std::size_t i = 0; i < count; ++i)
            print_plain("- %zu: %s;\n", i, item_at(i, type).path.c_str());
        print_plain("- %zu: Back to %s SubProgram.\n\n", count, manager_name(type));
        print_plain("%s", SEPARATOR_LINE);
    }
    for (;;) {
        const NumberRead read = read_number();
        if (read.value && whole_in_range(*read.value, 0, static_cast<double>(count)))
            return static_cast<std::size_t>(*read.value);
        print_error(EPERM, "Invalid Program Mode");
    }
}

// The given position, or the one the user chooses; false when the user went back.
bool resolve_position(std::size_t& position, ItemType type) {
    // A valid position passes without a question. Otherwise the caller's variable is overwritten
    // with the selector's answer, and the item count, meaning Back, fails the second test.
    if (position < item_count(type)) return true;
    position = item_select(type);
    return position < item_count(type);
}

void report_already_loaded(const std::string& path, ItemType type) {
    print_error(EEXIST, "Inserted Path:\n%s\nrefers to an already existant %s Item", path.c_str(),
                type_word(type));
}

void report_existing_file(const std::string& path) {
    print_message<messages::existing_path>(path.c_str());
}

// Whether a typed or argument path can be added; `tell` reports the refusals that the
// typed form passes over in silence.
bool path_acceptable(const std::string& path, ItemType type, AddMode mode, bool tell) {
    if (item_find(path, type) < item_count(type)) {
        if (tell) report_already_loaded(path, type);
        return false;
    }
    const bool exists = file_exists(path);
    if (mode == AddMode::Open && !exists) {
        if (tell)
            print_error(ENOENT, "Inserted Path:\n%s\nrefers to a non-existant File", path.c_str());
        return false;
    }
    if (mode == AddMode::Create && exists) {
        report_existing_file(path);  // creating would empty the file
        return false;
    }
    // Save-as gets here with any path that is not loaded, whether or not a file exists there:
    // neither file test applies to it.
    return true;
}

std::optional<std::string> dialog_path(ItemType type, AddMode mode) {
    std::string path;
    if (!select_file_dialog(path, dialog_filters(type), type_extension(type),
                            mode == AddMode::Open)) {
        print_message<messages::select_failed>(type_word(type));
        return std::nullopt;
    }
    if (item_find(path, type) < item_count(type)) {
        report_already_loaded(path, type);
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> typed_path(ItemType type, AddMode mode) {
    print_colored(ColorRole::Credits, "Enter the Path of the desired %s Item.\n", type_word(type));
    print_colored(ColorRole::Credits, "or insert %c to exit SubProgram.\n\n", '.');
    print_plain("%s", SEPARATOR_LINE);
    // With `tell` false, a loaded path, or a missing file on Open, leads to another read without a
    // message; Create still reports an existing file.
    for (;;) {
        std::string word = read_word();
        if (word[0] == '.') return std::nullopt;
        if (path_acceptable(word, type, mode, false)) return word;
    }
}

std::optional<std::string> path_to_add(const std::optional<std::string>& given, ItemType type,
                                       AddMode mode) {
    // The setting is looked at before the argument: with selection by path off, a given path is
    // ignored and the dialog opens. With it on, a given path gets one check, and a missing one is
    // typed in.
    if (!setting_on(BoolSetting::ItemsSelectionByPath)) return dialog_path(type, mode);
    if (!given) return typed_path(type, mode);
    if (!path_acceptable(*given, type, mode, true)) return std::nullopt;
    return given;
}

// Save-as: the new item takes a copy of the current content, is written and becomes current.
// When it cannot be written it is taken back and the previous item is current again.
bool save_current_as_new(std::size_t position, ItemType type) {
    const std::size_t previous = current_index(type);
    if (autosaving()) item_save_if_changed(previous, type);
    Item& item = item_at(position, type);
    const Item& source = item_at(previous, type);
    if (source.payload)
        item.payload = source.payload->clone();
    else
        load_item_content(position, type);
    set_current_index(position, type);
    update_title();
    if (!item_save(position, type)) {
        item_remove(position, type);
        set_current_index(previous, type);
        update_title();
        return false;
    }
    print_colored(ColorRole::User, "Current %s Item has been correctly saved in:\n", type_word(type));
    print_colored(ColorRole::Credits, "%s\n", item.path.c_str());
    return true;
}

void rename_item_file(std::size_t position, const std::string& name, ItemType type) {
    Item& item = item_at(position, type);
    const std::string old_path = item.path;
    const std::string new_path = name + "." + type_extension(type);
    // An unchanged name skips both checks, which would otherwise find the item itself as a
    // duplicate and its own file as an existing one.
    if (new_path != old_path) {
        // A rename onto another item's file or any existing file would destroy that file.
        if (item_find(new_path, type) < item_count(type)) {
            report_already_loaded(new_path, type);
            return;
        }
        if (file_exists(new_path)) {
            report_existing_file(new_path);
            return;
        }
    }
    if (!rename_file(old_path, new_path)) return;
    // The item's path follows only after the file was renamed; on a failure the item keeps its old
    // path.
    item.path = new_path;
    update_title();
    print_colored(ColorRole::User, "%s Item Type has been correctly renamed:", type_word(type));
    print_colored(ColorRole::Credits, "\n%s", old_path.c_str());
    print_colored(ColorRole::User, "\nin:\n");
    print_colored(ColorRole::Credits, "%s", new_path.c_str());
    print_colored(ColorRole::User, ".\n\n");
}

// Asks for a new name until one is valid; none when the user typed "." to go back.
std::optional<std::string> ask_new_name(ItemType type) {
    print_colored(ColorRole::Credits,
                  "\nEnter the newname you wish to give to the selected %s Item.\n",
                  type_word(type));
    print_colored(ColorRole::Credits, "or insert . to go Back.\n\n");
    for (;;) {
        std::string word = read_word();
        // This test must precede the validation, which refuses a dot and would keep the user in
        // the loop.
        if (word[0] == '.') return std::nullopt;
        if (valid_item_name(word, type)) return word;
    }
}

}  // namespace

std::size_t item_select(ItemType type) {
    print_plain("\n");
    if (setting_on(BoolSetting::ItemsSelectionByPath)) return select_by_path(type);
    {
        const QuietHidden title;
        print_plain("Select the %s Item from the List.\n\n", type_word(type));
    }
    print_plain("%s", SEPARATOR_LINE);
    return item_count(type) <= letter_list_limit ? select_by_letter(type) : select_by_number(type);
}

void show_current_item(ItemType type) {
    const Item* item = current_item(type);
    if (!item) return;
    std::string word = type_word(type);
    to_upper_text(word);
    print_colored(ColorRole::Credits, "CURRENT %s:\n%s\n", word.c_str(), item->path.c_str());
}

void item_make_current(std::size_t position, ItemType type, bool save_previous) {
    flush_autosaves();
    // The item being left is saved while current_index still names it. The count is tested because
    // that index means nothing for an empty list.
    if (save_previous && autosaving() && item_count(type) > 0)
        item_save_if_changed(current_index(type), type);
    set_current_index(position, type);
    update_title();
    show_current_item(type);
}

void item_choose_current(std::size_t position, ItemType type) {
    if (!resolve_position(position, type)) return;
    print_colored(ColorRole::Credits, "\nIt has been selected the %s Item:\n%s\n\n", type_word(type),
                  item_at(position, type).path.c_str());
    item_make_current(position, type, true);
}

void item_add(const std::optional<std::string>& given, ItemType type, AddMode mode) {
    flush_autosaves();
    const char* word = type_word(type);
    const bool was_empty = item_count(type) == 0;
    if (mode == AddMode::SaveAs && was_empty) {
        print_message<messages::no_items_loaded>(word);
        return;
    }
    const std::optional<std::string> path = path_to_add(given, type, mode);
    if (!path) return;
    if (!item_append(*path, type)) {
        print_message<messages::item_add_failed>(path->c_str(), word);
        return;
    }
    const std::size_t position = item_count(type) - 1;
    print_colored(ColorRole::System, "\nID %s: %zu\n", word, position);
    if (mode == AddMode::Create && !truncate_file(*path)) {
        item_remove(position, type);
        return;
    }
    if (mode == AddMode::SaveAs) {
        if (!save_current_as_new(position, type)) return;
    } else {
        load_item_content(position, type);
        if (payload_kind(type).load && !item_at(position, type).payload) {
            item_remove(position, type);  // the loader said why
            return;
        }
        if (setting_on(BoolSetting::SetItemAsCurrentAtCreation) || was_empty)
            item_make_current(position, type, !was_empty);
        else
            update_title();
    }
    print_colored(ColorRole::Credits, "\nIt has been correctly %s the %s Item Type:\n%s\n\n",
                  mode == AddMode::Open ? "opened" : "saved", word, path->c_str());
}

void item_view(std::size_t position, ItemType type) {
    flush_autosaves();
    const std::size_t count = item_count(type);
    // A single item is shown without a question, whatever position was passed.
    if (count == 1) {
        position = 0;
    } else {
        if (!resolve_position(position, type)) return;
        print_plain("\n");
    }
    Item& item = item_at(position, type);
    if (!item.payload) {
        print_message<messages::file_access>("read", item.path.c_str());
        return;
    }
    item.payload->view(count > 1);
}

void item_print(std::size_t position, ItemType type) {
    flush_autosaves();
    if (!resolve_position(position, type)) return;
    const std::string& path = item_at(position, type).path;
    if (print_file_on_device(path))
        print_fixed(10, "It has been correctly printed the %s Item Type:\n%s.\n\n", type_word(type),
                    path.c_str());
}

void item_save_current(ItemType type) {
    // With an empty list the current index means nothing, but item_save then reports it and
    // returns false, so the lines below are reached only after a write.
    if (!item_save(current_index(type), type)) return;
    print_colored(ColorRole::User, "Current %s Item has been correctly saved in:\n", type_word(type));
    print_colored(ColorRole::Credits, "%s\n", current_item_path(type).c_str());
}

void item_delete(std::size_t position, ItemType type, DeleteMode mode) {
    flush_autosaves();
    const bool all = mode == DeleteMode::DeleteAll || mode == DeleteMode::DeleteAllPhysical;
    const bool physical =
        mode == DeleteMode::DeletePhysical || mode == DeleteMode::DeleteAllPhysical;
    const char* word = type_word(type);
    // Runs once for a single delete. The all modes take position 0 each time, as the remaining
    // items move down, until the list is empty. The last layout is kept: deleting all of three
    // layouts removes two and then stops with the error.
    for (;;) {
        if (all && item_count(type) == 0) return;
        if (type == ItemType::Layout && item_count(type) == 1) {
            print_error(EPERM, "You cannot delete the Last Layout Item Remaining");
            return;
        }
        if (all)
            position = 0;
        else if (!resolve_position(position, type))
            return;
        if (position == current_index(type) && autosaving()) item_save_if_changed(position, type);
        // A copy, because the item and its path are gone after item_remove, while the messages and
        // the file deletion still need the text.
        const std::string path = item_at(position, type).path;
        item_remove(position, type);  // the current pointer moves before anything is printed
        update_title();
        print_colored(ColorRole::User, "\nIt has been correctly deleted the %s File:", word);
        print_colored(ColorRole::Credits, "\n%s\n\n", path.c_str());
        show_current_item(type);
        // The item has already left the list, so a file that cannot be removed is reported but the
        // item does not come back; the all modes go on with the next one.
        if (physical && std::remove(path.c_str()) != 0)
            print_error(ENOENT,
                        "An error during:\n%s\n%s File deleting process might have occurred",
                        path.c_str(), word);
        if (!all) return;
    }
}

void item_reset(std::size_t position, ItemType type) {
    flush_autosaves();
    if (!resolve_position(position, type)) return;
    Item& item = item_at(position, type);
    // The file is emptied first, so that a failure is never announced as a reset.
    if (!truncate_file(item.path)) return;
    print_colored(ColorRole::User, "\nIt has been correctly reloaded the %s Item Type:\n",
                  type_word(type));
    if (item.payload) {
        // clear_changed remembers the content it finds, so it must run after the reset; the other
        // way round, the emptied content could count as a change.
        item.payload->reset();
        item.payload->clear_changed();
    }
    print_colored(ColorRole::Credits, "%s\n\n", item.path.c_str());
}

bool valid_item_name(const std::string& name, ItemType type) {
    // The dot and the extension must fit too: with a three-letter extension, 259 - 1 - 3 leaves
    // 255 characters for the name.
    const std::size_t longest = max_path_length - 1 - std::strlen(type_extension(type));
    // At least two characters are required, and a dot or slash anywhere is refused, so a name
    // cannot bring its own extension or directory.
    if (name.size() >= 2 && name.size() <= longest && name.find_first_of("./") == std::string::npos)
        return true;
    print_error(name.size() > longest ? ENAMETOOLONG : ENOTDIR, "Invalid inserted Name: %s",
                name.c_str());
    return false;
}

void item_rename(const std::optional<std::string>& name, std::size_t position, ItemType type) {
    flush_autosaves();
    // A name with a valid position gets one attempt and no question. If either is missing, both
    // are asked, and a position given alone is replaced by the selector's answer.
    if (name && position < item_count(type)) {
        if (valid_item_name(*name, type)) rename_item_file(position, *name, type);
        return;
    }
    for (;;) {
        position = item_select(type);
        if (position >= item_count(type)) return;
        // A dot at the name question leads back to the item selection; going back there ends the
        // operation.
        if (const std::optional<std::string> chosen = ask_new_name(type)) {
            rename_item_file(position, *chosen, type);
            return;
        }
    }
}
