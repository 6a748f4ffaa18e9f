// calc/operation_support.cpp — refusals and checks shared by the operation groups.
#include "calc/operation_support.h"

#include <cmath>

#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

// Gives the operation groups their common checks and refusals; a refusal prints its message and
// yields no value, which tells the calculator to skip the result line.
bool domains_checks() { return setting_on(BoolSetting::DomainsChecks); }

int shown_precision() { return current_layout().precision; }

OperationResult refuse(const char* text) {
    print_error(EDOM, "%s", text);
    return std::nullopt;
}

OperationResult refuse_value(const char* value_line, double value, const char* domain_text) {
    print_colored(ColorRole::System, "%s", value_line);
    print_colored(ColorRole::System, "%.*f", shown_precision(), value);
    print_colored(ColorRole::System, ". ");
    return refuse(domain_text);
}

bool integers_fit(double a, OperandRange a_range, double b, OperandRange b_range) {
    // Truncation comes first, so 65535.9 fits a range ending at 65535, and -0.5 fits one starting
    // at 0.
    if (a_range.contains(std::trunc(a)) && b_range.contains(std::trunc(b))) return true;
    report_operand_ranges(a_range, b_range);
    return false;
}

OperationResult unless_interrupted(double value) {
    platform::stop_if_terminating();
    if (!is_interrupted()) return value;
    // The flag is cleared so that this interrupt isn't taken for one of the next operation.
    clear_interrupted();
    return std::nullopt;
}
