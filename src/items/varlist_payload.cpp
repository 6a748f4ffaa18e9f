// items/varlist_payload.cpp — Varlist items. Their content needs the expression engine's
// value lists; until those are part of the build a varlist item holds no content.
#include "items/varlist_payload.h"

std::unique_ptr<ItemPayload> load_varlist_payload(const std::string&) { return nullptr; }
void make_varlist_current(ItemPayload*) {}
void store_last_result(double) {}
