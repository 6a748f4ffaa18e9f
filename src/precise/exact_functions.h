// precise/exact_functions.h — the internal functions that have an exact form: the ones whose
// value MPFR and MPFI bound rigorously, and those the interval decides (floor, mod…). One row
// each, found by the internal function's name; every other function is refused.
#pragma once
#include <vector>

#include "precise/exact_arithmetic.h"

using ExactRoutine = ExactStatus (*)(std::vector<ExactValue>& args, const ExactContext& c, ExactValue& out);

struct ExactFunction {
    const char* name;
    ExactRoutine routine;
};

// The row of the internal function with this id, or none.
const ExactFunction* exact_function(int id);
inline bool exact_function_known(int id) { return exact_function(id) != nullptr; }

