// expr/functions/internal_constants.h — the named constants every expression can read.
#pragma once
#include <span>

#include "expr/value_list.h"

struct InternalConstant {
    const char* name;
    double value;
};

inline constexpr int internal_constant_count = 62;
std::span<const InternalConstant> internal_constants();

// add_value for every constant in table order; the first failing add ends it with its code.
EngineError register_internal_constants(ValueList* list);
