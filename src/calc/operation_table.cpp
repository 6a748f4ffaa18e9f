// calc/operation_table.cpp — the working operation table, identifier lookup and the operand
// range check with its message.
#include "calc/operation_table.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "shell/color_roles.h"
#include "shell/output.h"

namespace {

OperationTable& working = working_operations;
bool handed_out = false;  // the table may differ from the defaults since it was last restored

bool passes(Domain domain, double v) {
    // NaN fails every comparison, so the range test below would refuse it for all domains. This
    // line lets it through from Single upwards, which relies on the floating-point domains being
    // the last ones.
    if (std::isnan(v)) return domain_index(domain) >= domain_index(Domain::Single);
    const ValueDomain& d = value_domains[domain_index(domain)];
    return d.minimum <= v && v <= d.maximum;
}

// The message shows the bounds as doubles; an extended-precision bound beyond the double
// range shows as an infinity rather than being converted out of range.
double shown(long double bound) {
    if (bound > DBL_MAX) return std::numeric_limits<double>::infinity();
    if (bound < -DBL_MAX) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(bound);
}

}  // namespace

OperationTable& operation_table() {
    handed_out = true;
    return working;
}

void restore_operation_table() {
    if (!handed_out) return;
    working = default_operations;
    handed_out = false;
}

std::optional<OperationSlot> find_operation(std::string_view text) {
    // The ascending order decides between operations that share a word: "sum" belongs to
    // operations 1 and 46, and gives 1.
    for (int op = 0; op < operation_count; ++op)
        for (int slot = 0; slot < identifier_slots; ++slot)
            if (text == working[op].identifiers[slot]) return OperationSlot{op, slot};
    return std::nullopt;
}

OperandRange operand_range(int operation, bool operand_b) {
    const Operation& op = working[operation];
    // Unused names no row of value_domains, so an operation without b must fall back to a's domain
    // before the lookup.
    const Domain domain = operand_b && op.uses_b() ? op.b_domain() : op.a_domain();
    const ValueDomain& range = value_domains[domain_index(domain)];
    return {range.minimum, range.maximum};
}

bool operands_in_range(int operation, double a, double b) {
    const Operation& op = working[operation];
    // uses_b is tested first for the same reason: passes would otherwise index the ranges with
    // Unused.
    return passes(op.a_domain(), a) && (!op.uses_b() || passes(op.b_domain(), b));
}

void report_operand_ranges(OperandRange a, OperandRange b) {
    print_colored(ColorRole::Errors, "\nINPUT OVERFLOW ERROR.\n");
    // Each 2 is the precision of the %.*G it precedes, so bounds are shown with two significant
    // digits: 65535 appears as 6.6E+04. The precision and value arguments must stay in pairs.
    print_error(EDOM,
                "One of two values is incorrect. You have to enter:\na between %.*G and %.*G, "
                "and b between %.*G and %.*G",
                2, shown(a.minimum), 2, shown(a.maximum), 2, shown(b.minimum), 2,
                shown(b.maximum));
}

void report_operand_ranges(int operation) {
    report_operand_ranges(operand_range(operation, false), operand_range(operation, true));
}
