// calc/operation_identifiers.h — changing one identifier of the working operation table (the
// program `coids` is declared with the calculator's in calc/base_calculator.h).
#pragma once
#include <string_view>

// The old identifier must name an operation and the new one must name none (words longer
// than 49 characters never do, and cannot be stored). On success the slot of the old
// identifier takes the new one and the change is announced; false (nothing printed) when
// the pair is refused.
bool replace_identifier(std::string_view old_identifier, std::string_view new_identifier);
