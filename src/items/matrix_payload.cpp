// items/matrix_payload.cpp — Matrix items. Their content needs the matrix record; until it is
// part of the build a matrix item holds no content.
#include "items/matrix_payload.h"

std::unique_ptr<ItemPayload> load_matrix_payload(const std::string&) { return nullptr; }
void make_matrix_current(ItemPayload*) {}
