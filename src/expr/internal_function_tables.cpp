// expr/internal_function_tables.cpp — the internal functions, one row each, in increasing id
// order. Ids are fixed (the parser stores them in trees and the lists are built from them).
// To add one: write its implementation in the functions_*.cpp file of its group, declare it
// in internal_function_impls.h and insert its row here at its id.
#include <array>

#include "expr/internal_function_impls.h"

namespace {

// name                  id  args       refs     implementation
constexpr InternalFunction rows[] = {
    {3, "abs", 1, 1, 0, 0, fn_abs},
    {7, "min", 1, -1, 0, 0, fn_min},
    {8, "max", 1, -1, 0, 0, fn_max},
    {19, "pow", 2, 2, 0, 0, fn_pow},
    {20, "sqrt", 1, 1, 0, 0, fn_sqrt},
    {23, "sin", 1, 1, 0, 0, fn_sin},
    {24, "sinh", 1, 1, 0, 0, fn_sinh},
    {27, "asin", 1, 1, 0, 0, fn_asin},
    {28, "asinh", 1, 1, 0, 0, fn_asinh},
    {66, "rand", 0, 0, 1, 1, fn_rand},
    {113, "if", 3, 3, 0, 0, fn_if},
    {115, "equal", 2, 2, 0, 0, fn_equal},
    {116, "above", 2, 2, 0, 0, fn_above},
    {117, "below", 2, 2, 0, 0, fn_below},
    {126, "for", 4, -1, 0, 0, fn_for},
    {127, "many", 1, -1, 0, 0, fn_many},
};

constexpr bool ids_increase_within_range() {
    int previous = 0;
    for (const auto& row : rows) {
        if (row.id <= previous || row.id > internal_function_max_id) return false;
        previous = row.id;
    }
    return true;
}
static_assert(ids_increase_within_range(), "rows must be in increasing id order, ids 1..127");

constexpr std::array<InternalImpl, internal_function_max_id + 1> build_dispatch() {
    std::array<InternalImpl, internal_function_max_id + 1> by_id{};
    for (const auto& row : rows) by_id[static_cast<std::size_t>(row.id)] = row.impl;
    return by_id;
}
constexpr auto dispatch = build_dispatch();

}  // namespace

std::span<const InternalFunction> internal_functions() { return rows; }

EngineError call_internal_function(int id, const CallFrame& frame) {
    if (id <= 0 || id > internal_function_max_id) return EngineError::Malformed;
    const InternalImpl impl = dispatch[static_cast<std::size_t>(id)];
    return impl ? impl(frame) : EngineError::Malformed;
}
