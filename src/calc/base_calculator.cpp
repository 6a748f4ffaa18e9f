// calc/base_calculator.cpp — the Base Calculator's two modes: the expression prompt, and
// "a identifier b" read, looked up, checked, dispatched and shown in one result line.
#include "calc/base_calculator.h"

#include <cmath>
#include <string>
#include <string_view>

#include "calc/operation_dispatch.h"
#include "calc/operation_input.h"
#include "calc/operation_table.h"
#include "input/expression_prompt.h"
#include "input/line_read.h"
#include "numlib/trigonometry.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

constexpr const char* invalid_input = "Invalid Format or non-existant Identifier";

// Every argument word, joined by single blanks: "calc 3 + 4" reads "3 + 4".
std::string joined_words(ProgramArgs args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ' ';
        text += args[i];
    }
    return text;
}

struct OperationInput {
    double a = 0;
    std::string identifier = "?";
    double b = 0;
};

// Reads lines until one holds at least a and the identifier. False when the input ended
// during the shutdown.
bool ask_operation(OperationInput& in) {
    for (;;) {
        const LineRead line = read_text_line();
        if (line.end == InputEnd::Empty) return false;
        if (line.end == InputEnd::Interrupted) {  // the line is dropped; the prompt asks again
            run_prompt_interrupt_work();
            continue;
        }
        if (scan_operation_fields(line.text, in.a, in.identifier, in.b) >= 2) return true;
        platform::discard_pending_input();
        print_error(EIO, "%s", invalid_input);
    }
}

bool converts_argument(int number) { return number >= op::sin && number <= op::cot; }
bool converts_result(int number) { return number >= op::asin && number <= op::acot; }

void show_result(const Operation& op, double value) {
    platform::discard_pending_input();
    if (check_overflow(value, true)) return;
    if (std::isnan(value)) value = std::fabs(value);  // one spelling, "nan", for every NaN
    print_colored(ColorRole::User, "\n\n%s Operation RESULT is: ", op.name);
    print_colored(ColorRole::User, "%.*f", static_cast<int>(current_layout().precision), value);
    print_colored(ColorRole::User, ".\n");
}

// Lookup (an unknown identifier lists the operations), operand check, degrees conversions,
// dispatch and the result line.
void calculate(double a, std::string_view identifier, double b) {
    const auto found = find_operation(identifier);
    const int number = found ? found->operation : op::calculator_informations;
    if (!operands_in_range(number, a, b)) {
        report_operand_ranges(number);
        return;
    }
    const bool degrees = setting_on(BoolSetting::DegreesEnteringOnTrigonometricOperations);
    if (degrees && converts_argument(number)) b = deg_to_rad(b);
    OperationResult value = run_operation({number, a, b});
    if (!value) return;
    if (degrees && converts_result(number)) *value = rad_to_deg(*value);
    show_result(operation_table()[number], *value);
}

void operation_mode(ProgramArgs args) {
    print_colored(ColorRole::Credits, "\nEnter Operations INPUT as expected:\n");
    print_colored(ColorRole::System, "a identifier b\n\n");
    OperationInput in;
    platform::discard_pending_input();
    if (!args.empty()) {
        if (scan_operation_fields(joined_words(args), in.a, in.identifier, in.b) < 2) {
            print_error(EIO, "%s", invalid_input);
            return;
        }
    } else if (!ask_operation(in)) {
        return;
    }
    platform::discard_pending_input();
    calculate(in.a, in.identifier, in.b);
}

}  // namespace

void base_calculator(const ProgramCall& call) {
    if (setting_on(BoolSetting::BaseCalculatorParser)) {
        const std::string text = joined_words(call.args);
        expression_prompt(call.interactive() ? nullptr : text.c_str(), "Enter an Expression", "Result is",
                          SHOW_RESULT | SHOW_VARLIST | SHOW_TIME | SAVE_ANS);
        return;
    }
    operation_mode(call.args);
}
