// items/item_programs.cpp — the item manager programs: arguments in, item operations out.
#include "items/item_programs.h"


#include "items/atomic_file.h"
#include "items/item_operations.h"
#include "items/item_prompts.h"
#include "items/log_payload.h"
#include "items/matrix_input.h"
#include "items/matrix_payload.h"
#include "items/varlist_payload.h"
#include "matrix/matrix_text.h"
#include "expr/number_read.h"
#include "settings/layout.h"
#include "shell/file_helpers.h"
#include "shell/messages.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// The position named by the first argument, or item_count when there is none. False when the
// argument was unusable: the usage line and the interactive form have run, nothing more.
bool position_argument(const ProgramCall& call, ItemType type, std::size_t& position) {
    // The item count is set first, so an interactive call leaves "none given" behind: with 4 items
    // loaded the caller passes on 4, and the item operation asks. The caller's initial 0 is never
    // used.
    position = item_count(type);
    if (call.interactive()) return true;
    const std::optional<std::size_t> index = parse_item_index(call.args[0], call.entry, type);
    if (!index) return false;
    position = *index;
    return true;
}

std::optional<std::string> word_argument(const ProgramCall& call, std::size_t index) {
    // A missing argument becomes an empty optional, which item_add and item_rename take as the
    // sign to ask.
    if (call.args.size() <= index) return std::nullopt;
    return std::string(call.args[index]);
}

AddMode add_mode(ProgramMode mode) {
    switch (mode) {
        case ProgramMode::Create: return AddMode::Create;
        case ProgramMode::SaveAs: return AddMode::SaveAs;
        default: return AddMode::Open;
    }
}

DeleteMode delete_mode(ProgramMode mode) {
    // The two physical modes must be matched by name; anything else falls back to Delete, which
    // removes the item from the list and leaves its file on disk.
    switch (mode) {
        case ProgramMode::DeletePhysical: return DeleteMode::DeletePhysical;
        case ProgramMode::DeleteAll: return DeleteMode::DeleteAll;
        case ProgramMode::DeleteAllPhysical: return DeleteMode::DeleteAllPhysical;
        default: return DeleteMode::Delete;
    }
}

// The item a program works on: its position from the first argument or the selector. Null
// when the argument was unusable or the user went back.
Item* chosen_item(const ProgramCall& call, ItemType type, std::size_t* chosen = nullptr) {
    flush_autosaves();
    std::size_t position = 0;
    if (!position_argument(call, type, position)) return nullptr;
    if (position >= item_count(type)) position = item_select(type);
    // The second test catches the user going back, since the selector then returns the item count.
    // `chosen` is written only when an item is returned.
    if (position >= item_count(type)) return nullptr;
    if (chosen) *chosen = position;
    return &item_at(position, type);
}

Item* chosen_log(const ProgramCall& call) { return chosen_item(call, ItemType::Log); }

// The new content of "Edit Matrix": the argument's text form, or typed in. False when there
// is none; an argument that gives no element shows the usage and the interactive form.
bool new_matrix(const ProgramCall& call, Matrix& matrix) {
    if (call.args.size() < 2) {
        return matrix_input(matrix);
    }
    if (!matrix_parse(call.args[1], matrix, read_matrix_element)) return false;  // memory exhausted, reported
    // A successful parse can still give no element. Without this test such a text would replace
    // the stored matrix with an empty one.
    if (matrix.rows > 0 && matrix.columns > 0) return true;
    usage_error(call.entry);
    return false;
}

}  // namespace

// The item type is a template argument, so every program keeps the plain form of a function taking
// one ProgramCall, with the type fixed at compile time.
template <ItemType type>
void select_current_item_program(const ProgramCall& call) {
    std::size_t position = 0;
    if (position_argument(call, type, position))
        item_choose_current(position, type);
}

template <ItemType type>
void add_item_program(const ProgramCall& call) {
    item_add(word_argument(call, 0), type, add_mode(call.entry.mode));
}

template <ItemType type>
void view_item_program(const ProgramCall& call) {
    std::size_t position = 0;
    if (position_argument(call, type, position))
        item_view(position, type);
}

template <ItemType type>
void print_item_program(const ProgramCall& call) {
    std::size_t position = 0;
    if (position_argument(call, type, position))
        item_print(position, type);
}

template <ItemType type>
void save_current_item_program(const ProgramCall&) {
    item_save_current(type);
}

// The default kind is SaveKind::All, so a changed item whose load was lossy is written too, unlike
// in an automatic save.
template <ItemType type>
void save_all_items_program(const ProgramCall&) {
    item_save_all(type);
}

template <ItemType type>
void delete_item_program(const ProgramCall& call) {
    const DeleteMode mode = delete_mode(call.entry.mode);
    std::size_t position = item_count(type);
    const bool all = mode == DeleteMode::DeleteAll || mode == DeleteMode::DeleteAllPhysical;
    // The all modes read no position argument; item_delete picks position 0 by itself on each
    // round.
    if (!all && !position_argument(call, type, position)) return;
    item_delete(position, type, mode);
}

template <ItemType type>
void reset_item_program(const ProgramCall& call) {
    std::size_t position = 0;
    if (position_argument(call, type, position))
        item_reset(position, type);
}

template <ItemType type>
void rename_item_program(const ProgramCall& call) {
    std::size_t position = 0;
    // The new name is the second argument. With a position alone, item_rename asks for both the
    // item and the name.
    if (position_argument(call, type, position))
        item_rename(word_argument(call, 1), position, type);
}

#define TARVEX_ITEM_PROGRAMS(type)                                   \
    template void select_current_item_program<type>(const ProgramCall&); \
    template void add_item_program<type>(const ProgramCall&); \
    template void view_item_program<type>(const ProgramCall&); \
    template void print_item_program<type>(const ProgramCall&); \
    template void save_current_item_program<type>(const ProgramCall&); \
    template void save_all_items_program<type>(const ProgramCall&); \
    template void delete_item_program<type>(const ProgramCall&); \
    template void reset_item_program<type>(const ProgramCall&); \
    template void rename_item_program<type>(const ProgramCall&);
// The templates are defined in this source file, so other files can link to them only through
// these explicit instantiations. A new program template needs a line in the macro, and a new item
// type needs a use of it.
TARVEX_ITEM_PROGRAMS(ItemType::Varlist)
TARVEX_ITEM_PROGRAMS(ItemType::Matrix)
TARVEX_ITEM_PROGRAMS(ItemType::Log)
TARVEX_ITEM_PROGRAMS(ItemType::Layout)
#undef TARVEX_ITEM_PROGRAMS

// Appends the current varlist's assignments to the chosen varlist's file, then runs them over
// that varlist too, so that a later save keeps the values instead of erasing them.
void synchronize_env_program(const ProgramCall& call) {
    std::size_t position = 0;
    Item* chosen = chosen_item(call, ItemType::Varlist, &position);
    if (!chosen) return;
    const std::string path = chosen->path;
    // The current item cannot be null here: a varlist was just chosen, so the list is not empty.
    // The payload is tested before the file is opened, so nothing is appended without a source.
    if (const Item* source = current_item(ItemType::Varlist); !source->payload) {
        print_message<messages::file_access>("read", source->path.c_str());
        return;
    }
    std::FILE* file = open_file_checked(path, "a");
    if (!file) return;
    const bool written = write_current_assignments(file);
    // fclose stands first in the condition so that the file is closed even when writing failed.
    // Its result counts as well, because buffered text may reach the disk only at the close. On
    // failure the chosen varlist in memory is left as it was.
    if (std::fclose(file) != 0 || !written) {
        print_message<messages::file_access>(write_error_cause(), "write/create", path.c_str());
        return;
    }
    print_colored(ColorRole::User, "\nIt has been correctly synchronized the Env:\n");
    print_colored(ColorRole::Credits, "%s", path.c_str());
    print_colored(ColorRole::User, "\nwith the Env:\n");
    print_colored(ColorRole::Credits, "%s\n\n", current_item_path(ItemType::Varlist).c_str());
    run_current_assignments_into(item_at(position, ItemType::Varlist));
    // Passing true lets the varlist that supplied the assignments be autosaved before the chosen
    // one takes its place.
    if (setting_on(BoolSetting::SetItemAsCurrentAtCreation))
        item_make_current(position, ItemType::Varlist, true);
}

void edit_matrix_program(const ProgramCall& call) {
    std::size_t position = 0;
    Item* item = chosen_item(call, ItemType::Matrix, &position);
    if (!item) return;
    Matrix* matrix = matrix_of(*item);
    if (!matrix) {
        print_message<messages::file_access>("read", item->path.c_str());
        return;
    }
    // The new content is built apart from the item, so going back or a failed parse leaves the
    // stored matrix untouched.
    Matrix edited;
    if (!new_matrix(call, edited)) {
        return;
    }
    *matrix = std::move(edited);
    // The save is explicit, so the file is written whatever the changed mark says. If it fails,
    // the edited matrix stays in memory and no success is announced.
    if (!item_save(position, ItemType::Matrix)) return;
    print_colored(ColorRole::User, "\nSelected Matrix:\n");
    print_colored(ColorRole::Credits, "%s", item->path.c_str());
    print_colored(ColorRole::User, "\nhas been successfully modified.\n\n");
}

void edit_log_program(const ProgramCall& call) {
    // The editor gets only the file's path; the log's buffer in memory is not passed to it.
    if (Item* item = chosen_log(call)) log_edit(item->path);
}

void flush_log_buffer_program(const ProgramCall& call) {
    // A log without a buffer is passed over without a message.
    if (Item* item = chosen_log(call))
        if (LogBuffer* buffer = log_buffer_of(*item)) log_flush(*buffer, item->path);
}

void log_buffer_length_program(const ProgramCall& call) {
    Item* item = chosen_log(call);
    if (!item) return;
    std::optional<double> length;
    // The first argument names the log, so the length is argument 1. A false result ends the
    // program before the buffer is touched.
    if (!buffer_length_argument(call, 1, length)) return;
    if (LogBuffer* buffer = log_buffer_of(*item)) log_set_capacity(item->path, *buffer, length);
}
