// items/matrix_payload.h — the payload of a Matrix item: its matrix, read from and written to
// a file of one line per row; and the current matrix, which the matrix programs may use.
#pragma once
#include <memory>
#include <string>

#include "items/item_lists.h"
#include "matrix/matrix.h"

std::unique_ptr<ItemPayload> load_matrix_payload(const std::string& path);
void make_matrix_current(ItemPayload* payload);

// The prompt's Ctrl+C work, as start-up registers it: the current matrix takes the last
// printed one.
void copy_last_printed_into_current();
// The current Matrix item's matrix; null when no Matrix item (or no content) is loaded.
Matrix* current_matrix();
// The item's matrix; null when it has none.
Matrix* matrix_of(Item& item);
