// items/log_payload.h — the payload of a Log item: a buffer that collects the console output
// while the item is current, appended to its file when full or saved.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "items/item_lists.h"
#include "items/log_buffer.h"

std::unique_ptr<ItemPayload> load_log_payload(const std::string& path);
void make_log_current(ItemPayload* payload);

// The console echo into the current log, as the output hooks take it.
bool log_loaded();
void echo_into_current_log(std::string_view text);
// The item's buffer; null when it has none.
LogBuffer* log_buffer_of(Item& item);
