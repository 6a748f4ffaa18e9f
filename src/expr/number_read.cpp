// expr/number_read.cpp — number reads from the console and from argument words.
#include "expr/number_read.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "expr/expression_prompt.h"
#include "expr/number_input.h"
#include "matrix/decimal_text.h"
#include "platform/console.h"
#include "shell/prompt.h"
#include "shell/shell_state.h"

InputEnd last_input_end() {
    switch (input_status) {
        case INPUT_INTERRUPTED: return InputEnd::Interrupted;
        case INPUT_SET: return InputEnd::Set;
        case INPUT_BACK: return InputEnd::Back;
        case INPUT_EMPTY: return InputEnd::Empty;
        default: return InputEnd::Invalid;
    }
}

NumberRead read_number(const NumberPrompt& prompt) {
    std::optional<double> value;
    if (setting_on(prompt.parser)) {
        value = expression_prompt(nullptr, "", prompt.label, prompt.options);
    } else if (double plain = 0; scan_prompt(1, "%lf", &plain)) {
        value = plain;
    }
    if (value) return {value, InputEnd::Value};
    return {std::nullopt, last_input_end()};
}

std::optional<double> ask_number(const NumberPrompt& prompt,
                                 const std::function<bool(double)>& valid,
                                 const std::function<void()>& refuse) {
    for (;;) {
        const NumberRead read = read_number(prompt);
        platform::discard_pending_input();
        if (read.value && valid(*read.value)) return read.value;
        const InputEnd end = read.value ? InputEnd::Invalid : read.end;
        if (end == InputEnd::Interrupted) continue;
        if (end != InputEnd::Invalid) return std::nullopt;
        refuse();
    }
}

bool argument_number(std::string_view word, double& value, BoolSetting parser) {
    if (setting_on(parser)) return parse_number_input(word, value);
    const std::string text(word);
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

bool read_matrix_element(std::string_view text, double& value) {
    if (!setting_on(BoolSetting::MatrixesItemsInsertingParser)) {
        value = leading_decimal_value(text);
        return true;
    }
    return parse_number_input(text, value);
}

bool whole_in_range(double value, double low, double high) {
    return value >= low && value <= high && std::floor(value) == value;
}
