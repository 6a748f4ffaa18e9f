// items/varlist_payload.h — the payload of a Varlist item: its variables, read from a file of
// statements executed line by line and written back as assignments. The current varlist is
// what the expression engine sees, through the hooks start-up registers.
#pragma once
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "expr/current_varlist.h"

struct Item;
class ItemPayload;

std::unique_ptr<ItemPayload> load_varlist_payload(const std::string& path);
void make_varlist_current(ItemPayload* payload);

// The engine's hooks to the current varlist item, as start-up registers them.
VarlistHooks varlist_item_hooks();
// Stores `value` in the current varlist's ANS when a varlist is loaded and "Save last Results"
// is on.
void store_last_result(double value);
// Appends the current varlist's assignments to `file`; false when no varlist content exists.
bool write_current_assignments(std::FILE* file);

// Runs the current varlist's assignments, as a sync appends them to a file, over the varlist
// of `item`: what loading that file again would add, without running its own lines again.
void run_current_assignments_into(Item& item);

// The autosave after an evaluation writes a varlist's file at once, unless that file was
// written less than 50 ms ago: then the new text waits until the deadline has passed (looked
// at between evaluations and commands) or until a flush, whichever comes first. A person
// sees the same files as if every evaluation wrote; a killed process loses at most the last
// 50 ms of changes, and each file stays whole.
void write_due_autosaves();
// Writes every put-off text now: before waiting for input, before an item command, at the end
// of a script and at shutdown.
void flush_autosaves();
void set_autosave_clock_for_tests(std::chrono::steady_clock::time_point (*clock)());
