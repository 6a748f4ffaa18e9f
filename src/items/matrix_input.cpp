// items/matrix_input.cpp — the typed matrix input over the current Matrix item.
#include "items/matrix_input.h"

#include "items/item_lists.h"
#include "items/matrix_payload.h"

CurrentMatrix current_matrix_for_typing() {
    // Two separate facts: Matrix items can be loaded while the pointer is null, because no matrix
    // payload is current.
    return {item_count(ItemType::Matrix) > 0, current_matrix()};
}

bool matrix_input(Matrix& out, const MatrixInputOptions& options) {
    // The function itself is passed, so the current matrix is looked up when called.
    return type_matrix(out, options, current_matrix_for_typing);
}

bool matrix_fill(MatrixData& data, MatrixDims dims, bool zero_guard) {
    return type_matrix_elements(data, dims, zero_guard, current_matrix_for_typing);
}
