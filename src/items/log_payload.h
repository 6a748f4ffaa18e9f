// items/log_payload.h — the payload of a Log item: a buffer that collects the console output
// while the item is current, appended to its file when full or saved.
#pragma once
#include <memory>
#include <string>

#include "items/item_lists.h"
#include "items/log_buffer.h"

std::unique_ptr<ItemPayload> load_log_payload(const std::string& path);
// Also routes the console echo (the output hooks) into the current log.
void make_log_current(ItemPayload* payload);
// The item's buffer; null when it has none.
LogBuffer* log_buffer_of(Item& item);
