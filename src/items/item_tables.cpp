// items/item_tables.cpp — the constant tables of the item types, indexed by ItemType. A new
// type needs a row in every table and a payload kind in item_payload.cpp.
#include "items/item_type.h"

#include <array>

namespace {

// Answers what an item type is called, which extension its files carry and which filters its
// dialogs offer, all from two constant tables. The enum value is the row number, so lookups go
// straight from type to row, while the way back from a path scans the extensions in all_item_types
// order. The rows must therefore stay in enum order.
struct TypeRow {
    const char* word;
    const char* extension;
    const char* manager;
};

constexpr std::array<TypeRow, item_type_count> type_rows = {{
    {"Varlist", "tvvl", "Variables Environments Manager"},
    {"Matrix", "tvmat", "Matrixes Manager"},
    {"Log", "LOG", "Logs Manager"},
    {"Layout", "INI", "Layouts Manager"},
}};

const std::array<FileFilters, item_type_count> type_filters = {{
    {{"Tarvex Vars Lists (*.tvvl)", "*.tvvl"},
     {"Text Documents (*.txt)", "*.txt"},
     {"Settings Configuration (*.INI)", "*.INI"},
     {"Generic DAT Files (*.DAT)", "*.DAT"},
     {"All Files (*.*)", "*.*"}},
    {{"Tarvex Matrixes (*.tvmat)", "*.tvmat"},
     {"Text Documents (*.txt)", "*.txt"},
     {"Generic DAT Files (*.DAT)", "*.DAT"},
     {"All Files (*.*)", "*.*"}},
    {{"File LOG (*.LOG)", "*.LOG"},
     {"Text Documents (*.txt)", "*.txt"},
     {"Generic DAT Files (*.DAT)", "*.DAT"},
     {"All Files (*.*)", "*.*"}},
    {{"Settings Configuration (*.INI)", "*.INI"},
     {"Text Documents (*.txt)", "*.txt"},
     {"All Files (*.*)", "*.*"}},
}};

// The index is unchecked, so type must be one of the four enumerators; Log is 2 and picks the
// third row.
const TypeRow& row(ItemType type) { return type_rows[static_cast<int>(type)]; }

}  // namespace

std::optional<ItemType> type_from_extension(std::string_view path) {
    // The last dot decides: "a.b.tvmat" gives "tvmat". A path ending in a dot gives an empty
    // extension, which matches no row.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = path.substr(dot + 1);
    for (ItemType type : all_item_types)
        if (extension == row(type).extension) return type;
    return std::nullopt;
}

const char* type_word(ItemType type) { return row(type).word; }
const char* type_extension(ItemType type) { return row(type).extension; }
const char* manager_name(ItemType type) { return row(type).manager; }
const FileFilters& dialog_filters(ItemType type) { return type_filters[static_cast<int>(type)]; }
