// items/item_type.h — the four kinds of file-backed items and the extensions naming them.
#pragma once
#include <optional>
#include <string_view>

enum class ItemType { Varlist = 0, Matrix = 1, Log = 2, Layout = 3 };
inline constexpr int item_type_count = 4;

// From the text after the last '.', compared exactly: "tvvl", "tvmat", "LOG", "INI".
std::optional<ItemType> type_from_extension(std::string_view path);
