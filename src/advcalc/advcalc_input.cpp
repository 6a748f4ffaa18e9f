// advcalc/advcalc_input.cpp — number prompts and argument words of the Advanced Calculator.
#include "advcalc/advcalc_input.h"

#include "expr/number_read.h"
#include "input/number_prompt.h"
#include "settings/layout.h"
#include "shell/output.h"

namespace {

bool parser_on() { return setting_on(BoolSetting::AdvancedCalculatorParser); }

}  // namespace

const char* hint_separator() { return parser_on() ? "]\n[" : " "; }

// Calls the overload that takes a setting, not itself.
void print_exit_hint() { print_exit_hint(BoolSetting::AdvancedCalculatorParser); }

bool ask_numbers(std::span<double> values, std::span<const char* const> labels, unsigned options,
                 const std::function<bool(std::span<const double>)>& valid,
                 const std::function<void()>& refuse) {
    // At most three values may be asked for: the loop stops at three fields, but the span handed
    // on takes its length from values. There must be at least as many labels as values.
    NumberField fields[3];
    for (std::size_t i = 0; i < values.size() && i < std::size(fields); ++i) fields[i].label = labels[i];
    return ask_numbers(values, std::span(fields, values.size()), BoolSetting::AdvancedCalculatorParser,
                       options, valid, refuse);
}

std::optional<double> ask_one_number(const char* label, unsigned options,
                                     const std::function<bool(double)>& valid,
                                     const std::function<void()>& refuse) {
    double value = 0;
    const char* const labels[] = {label};
    // One value goes through the span version as a one-element span. The lambda lets a null valid
    // accept everything, since calling an empty std::function would throw.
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
    // The word must be read first, as that fills value. The range test then guards the cast,
    // because converting a double outside the target type's range is undefined.
    if (!word_number(word, value) || !whole_in_range(value, low, high)) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Passing the text as an argument keeps a percent sign in it from being taken as a format.
void print_result_text(const char* text) { print_colored(ColorRole::User, "%s", text); }

void print_result_number(double value) {
    // The precision fills the star: 1.5 at precision 3 prints as 1.500.
    print_colored(ColorRole::User, "%.*f", static_cast<int>(current_layout().precision), value);
}
