// items/item_type.cpp — item types by file extension.
#include "items/item_type.h"

// Maps a path to its item type by comparing the text after the last dot with four fixed spellings;
// case matters, so "log" gives no type.
std::optional<ItemType> type_from_extension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = path.substr(dot + 1);
    if (extension == "tvvl") return ItemType::Varlist;
    if (extension == "tvmat") return ItemType::Matrix;
    if (extension == "LOG") return ItemType::Log;
    if (extension == "INI") return ItemType::Layout;
    return std::nullopt;
}
