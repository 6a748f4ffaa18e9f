// precise/exact_evaluator.h — an ExactProgram evaluated at one working precision: each node's
// interval computed from its children's, the assignments kept in the evaluation's own slots.
#pragma once
#include <atomic>
#include <optional>

#include "precise/exact_arithmetic.h"
#include "precise/exact_program.h"

struct ExactOutcome {
    ExactStatus status = ExactStatus::Ok;
    std::optional<ExactValue> value;  // the last statement's, when status is Ok
    int function = 0;                 // the internal id of the call that failed, 0 for an operator
};

// `cancel` is looked at between operations: once set, the evaluation ends with Cancelled.
ExactOutcome evaluate_exact(const ExactProgram& program, const ExactContext& context,
                            const std::atomic<bool>& cancel);
