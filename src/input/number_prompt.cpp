// input/number_prompt.cpp — the one shape of every typed number: expression prompts while the
// parser is on, one scanf line while it is off.
#include "input/number_prompt.h"

#include "input/expression_prompt.h"
#include "input/line_read.h"
#include "platform/console.h"
#include "shell/output.h"

namespace {

InputEnd scan_numbers(std::span<double> values) {
    switch (values.size()) {
    case 1: return scan_prompt(1, "%lf", &values[0]);
    case 2: return scan_prompt(2, "%lf %lf", &values[0], &values[1]);
    default: return scan_prompt(3, "%lf %lf %lf", &values[0], &values[1], &values[2]);
    }
}

}  // namespace

void print_exit_hint(BoolSetting parser) {
    if (setting_on(parser)) print_colored(ColorRole::System, "Press ENTER to exit SubProgram.\n\n");
}

InputEnd read_numbers(std::span<double> values, std::span<const NumberField> fields,
                      BoolSetting parser, unsigned options) {
    if (!setting_on(parser)) return scan_numbers(values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const NumberRead read = expression_prompt(nullptr, "", fields[i].label, options);
        if (!read.value) return read.end;
        values[i] = *read.value;
        if (fields[i].valid && !fields[i].valid(values[i])) return InputEnd::Invalid;
    }
    return InputEnd::Value;
}

NumberRead read_number(const NumberPrompt& prompt) {
    double value = 0;
    const NumberField field{prompt.label, nullptr};
    const InputEnd end = read_numbers(std::span(&value, 1), std::span(&field, 1), prompt.parser,
                                      prompt.options);
    if (end == InputEnd::Value) return {value, end};
    return {std::nullopt, end};
}

bool ask_numbers(std::span<double> values, std::span<const NumberField> fields, BoolSetting parser,
                 unsigned options, const std::function<bool(std::span<const double>)>& valid,
                 const std::function<void()>& refuse) {
    for (;;) {
        InputEnd end = read_numbers(values, fields, parser, options);
        platform::discard_pending_input();
        if (end == InputEnd::Value) {
            if (valid(values)) return true;
            end = InputEnd::Invalid;
        }
        if (end == InputEnd::Interrupted) continue;
        if (end != InputEnd::Invalid) return false;
        refuse();
    }
}

std::optional<double> ask_number(const NumberPrompt& prompt,
                                 const std::function<bool(double)>& valid,
                                 const std::function<void()>& refuse) {
    double value = 0;
    const NumberField field{prompt.label, nullptr};
    const bool asked = ask_numbers(
        std::span(&value, 1), std::span(&field, 1), prompt.parser, prompt.options,
        [&](std::span<const double> v) { return !valid || valid(v[0]); }, refuse);
    if (!asked) return std::nullopt;
    return value;
}
