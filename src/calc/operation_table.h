// calc/operation_table.h — the working copy of the operation table (the only one whose
// identifiers change), identifier lookup, and the check of operands against their domains.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "calc/operation.h"

using OperationTable = std::array<Operation, operation_count>;

// The working table: a copy of default_operations after restore_operation_table.
OperationTable& operation_table();
// Copies the 83 default records into the working table, undoing every changed identifier.
void restore_operation_table();

struct OperationSlot {
    int operation;  // 0 … 82
    int slot;       // 0 … 4
};
// Exact, case-sensitive comparison with every slot, operations and slots in ascending
// order; the first equal slot wins.
std::optional<OperationSlot> find_operation(std::string_view text);

// A closed range of operand values.
struct OperandRange {
    long double minimum;
    long double maximum;
    bool contains(double v) const { return minimum <= v && v <= maximum; }
};
// The range of an operand's domain. An operation that reads no b gets a's range for b.
OperandRange operand_range(int operation, bool operand_b);

// a within its domain and, when the operation reads b, b within its own. Both bounds are
// inclusive. NaN passes the floating-point domains (12–14) and fails every integer one.
bool operands_in_range(int operation, double a, double b);

// "\nINPUT OVERFLOW ERROR.\n" and the range error naming both ranges.
void report_operand_ranges(OperandRange a, OperandRange b);
// The same with the operation's own domains.
void report_operand_ranges(int operation);
