// items/matrix_payload.h — the payload of a Matrix item: its matrix, read from and written to
// a file of one line per row.
#pragma once
#include <memory>
#include <string>

#include "items/item_lists.h"

std::unique_ptr<ItemPayload> load_matrix_payload(const std::string& path);
void make_matrix_current(ItemPayload* payload);
