// calc/operation_support.h — what the operation groups share: the "Domains Checks" switch,
// refusals with or without the offending value, the integer ranges operands are converted
// to, and the printed precision.
#pragma once
#include <cstdint>

#include "calc/operation_dispatch.h"
#include "calc/operation_table.h"

// True while "Domains Checks" is on.
bool domains_checks();
int shown_precision();

// Refusal: error 33 with `text`. Returns no value so a handler can `return refuse(...)`.
OperationResult refuse(const char* text);
// The value line ("%s", the value, ". ") in the system colour, then the refusal.
OperationResult refuse_value(const char* value_line, double value, const char* domain_text);

// Integer ranges an operand is converted into.
inline constexpr OperandRange int32_range{-2147483648.0L, 2147483647.0L};
inline constexpr OperandRange int64_range{-9223372036854775808.0L, 9223372036854775807.0L};
inline constexpr OperandRange uint16_range{0, 65535};

// True when trunc(a) lies in `a_range` and trunc(b) in `b_range` (NaN never does); otherwise
// the INPUT OVERFLOW refusal naming both ranges. An operation that reads no b passes a twice.
bool integers_fit(double a, OperandRange a_range, double b, OperandRange b_range);

// Long scans stop early at Ctrl+C: then the request is dropped without a result line. Stopped
// by SIGTERM or SIGHUP, they end the program.
OperationResult unless_interrupted(double value);
