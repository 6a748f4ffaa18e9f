// shell/list_selector.h — a lettered or numbered chooser with a final Back entry.
#pragma once
#include <optional>
#include <span>

// Returns the chosen 0-based index, or names.size() for Back.
int select_from_list(std::span<const char* const> names, bool numbers, const char* title);

// The number read by the number form: an expression when "System INPUT Parser" is on.
// Registered by the expression engine; without it numbers are read as plain decimals.
// Gives no value when the read produced none.
extern std::optional<double> (*list_number_reader)();
