// calc/operation_dispatch.h — one Base Calculator operation applied to its operands: the
// request, what it yields, and the groups of operations the dispatcher hands requests to.
#pragma once
#include <optional>

#include "calc/operation.h"

struct OperationRequest {
    int number;  // op::exit … op::calculator_informations
    double a;
    double b;    // in radians for op::sin … op::cot once the degrees setting has converted it
};

// A value for the result line, or none when the operation printed its own output or
// refused its operands (its message already printed).
using OperationResult = std::optional<double>;

OperationResult run_operation(const OperationRequest& request);

// The groups, by operation number.
OperationResult run_arithmetic(const OperationRequest& request);    // 0–18
OperationResult run_setting(const OperationRequest& request);       // 19–23
OperationResult run_trigonometry(const OperationRequest& request);  // 24–37
OperationResult run_sequence(const OperationRequest& request);      // 38–45, 66–80
OperationResult run_media(const OperationRequest& request);         // 46–53
OperationResult run_conversion(const OperationRequest& request);    // 54–65
OperationResult run_screen(const OperationRequest& request);        // 81, 82
