// advcalc/advcalc_input.cpp — number prompts and argument words of the Advanced Calculator.
#include "advcalc/advcalc_input.h"

#include "expr/expression_prompt.h"
#include "expr/number_read.h"
#include "platform/console.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/prompt.h"

namespace {

// Reads numbers for the calculator programs from prompts or argument words, and prints their
// results. One setting, looked up afresh at each use, chooses between expression prompts and
// scanf-style lines, and the hints follow it. Prompted numbers go through ask_numbers, which
// repeats until the caller's check accepts them or the user leaves; ask_one_number wraps it for a
// single value.
bool parser_on() { return setting_on(BoolSetting::AdvancedCalculatorParser); }

// One read of every value; false when a prompt gave no value or the line held too few.
bool read_numbers(std::span<double> values, std::span<const char* const> labels, unsigned options) {
    if (parser_on()) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto value = expression_prompt(nullptr, "", labels[i], options);
            if (!value) return false;
            values[i] = *value;
        }
        return true;
    }
    // The span must hold one to three values, since the default case writes three.
    switch (values.size()) {
    case 1: return scan_prompt(1, "%lf", &values[0]);
    case 2: return scan_prompt(2, "%lf %lf", &values[0], &values[1]);
    default: return scan_prompt(3, "%lf %lf %lf", &values[0], &values[1], &values[2]);
    }
}

}  // namespace

const char* hint_separator() { return parser_on() ? "]\n[" : " "; }

void print_exit_hint() {
    if (parser_on()) print_colored(ColorRole::System, "Press ENTER to exit SubProgram.\n\n");
}

bool ask_numbers(std::span<double> values, std::span<const char* const> labels, unsigned options,
                 const std::function<bool(std::span<const double>)>& valid,
                 const std::function<void()>& refuse) {
    for (;;) {
        const bool read = read_numbers(values, labels, options);
        // Leftover input is dropped after each read, so it cannot answer the next prompt.
        platform::discard_pending_input();
        if (read && valid(values)) return true;
        // A complete read that the check refused counts as Invalid; last_input_end is consulted
        // only when the read itself failed.
        const InputEnd end = read ? InputEnd::Invalid : last_input_end();
        if (end == InputEnd::Interrupted) continue;
        if (end != InputEnd::Invalid) return false;
        refuse();
    }
}

std::optional<double> ask_one_number(const char* label, unsigned options,
                                     const std::function<bool(double)>& valid,
                                     const std::function<void()>& refuse) {
    double value = 0;
    const char* const labels[] = {label};
    // The span covers the local value, so the answer lands there directly. Calling an empty
    // std::function would throw, hence the test of valid first.
    const bool asked = ask_numbers(
        std::span(&value, 1), labels, options,
        [&](std::span<const double> v) { return !valid || valid(v[0]); }, refuse);
    if (!asked) return std::nullopt;
    return value;
}

bool word_number(std::string_view word, double& value) {
    return argument_number(word, value, BoolSetting::AdvancedCalculatorParser);
}

std::optional<std::uint32_t> word_whole(std::string_view word, std::uint32_t low,
                                        std::uint32_t high) {
    double value = 0;
    // The range check must come before the cast, because converting a double outside the target's
    // range is undefined.
    if (!word_number(word, value) || !whole_in_range(value, low, high)) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

void print_result_text(const char* text) { print_colored(ColorRole::User, "%s", text); }

void print_result_number(double value) {
    // The asterisk takes an int argument, hence the cast; at precision 2, 3.14159 prints as 3.14.
    print_colored(ColorRole::User, "%.*f", static_cast<int>(current_layout().precision), value);
}
