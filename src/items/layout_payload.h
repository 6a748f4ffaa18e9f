// items/layout_payload.h — the payload of a Layout item: its Layout record, read from and
// written to its INI file.
#pragma once
#include <memory>
#include <string>

#include "settings/layout.h"

struct Item;
class ItemPayload;

std::unique_ptr<ItemPayload> load_layout_payload(const std::string& path);
void make_layout_current(ItemPayload* payload);
// The item's Layout record; null when it has none.
Layout* layout_of(Item& item);
