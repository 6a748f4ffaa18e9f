// items/varlist_payload.h — the payload of a Varlist item: its variables, read from a file of
// statements executed line by line and written back as assignments. The current varlist is
// what the expression engine sees (its seam is registered here).
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "items/item_lists.h"

std::unique_ptr<ItemPayload> load_varlist_payload(const std::string& path);
void make_varlist_current(ItemPayload* payload);
// Stores `value` in the current varlist's ANS when a varlist is loaded and "Save last Results"
// is on.
void store_last_result(double value);
// Appends the current varlist's assignments to `file`; false when no varlist content exists.
bool write_current_assignments(std::FILE* file);
