// input/list_selector.h — a lettered or numbered chooser with a final Back entry.
#pragma once
#include <span>

// Returns the chosen 0-based index, or names.size() for Back.
int select_from_list(std::span<const char* const> names, bool numbers, const char* title);
