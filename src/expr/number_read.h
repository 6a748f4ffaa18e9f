// expr/number_read.h — the one way a number is read: an expression while a parser setting is
// on, otherwise a plain decimal; and how the read ended.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "settings/layout.h"

// How a read ended; maps input_status one to one (INPUT_READ with a value is Value, with a
// value the caller refuses Invalid; INPUT_INTERRUPTED Ctrl+C or "get", INPUT_SET, INPUT_BACK,
// INPUT_EMPTY).
enum class InputEnd : std::uint8_t { Value, Interrupted, Set, Back, Empty, Invalid };

struct NumberRead {
    std::optional<double> value;
    InputEnd end = InputEnd::Empty;
};

struct NumberPrompt {
    BoolSetting parser = BoolSetting::SystemInputParser;  // on: the expression prompt
    const char* label = "";                               // the expression prompt's result label
    unsigned options = 0;                                 // ExpressionPromptOption bits
};

// One read from the console (the plain form converts "%lf").
NumberRead read_number(const NumberPrompt& prompt = {});

// Asks until `valid` accepts a value and returns it. Interrupted asks again silently;
// Set, Back and Empty give nullopt (the caller leaves); a value `valid` refuses calls `refuse`
// and asks again. Pending typed-ahead input is discarded after every read.
std::optional<double> ask_number(const NumberPrompt& prompt,
                                 const std::function<bool(double)>& valid,
                                 const std::function<void()>& refuse);

// The ending the last prompt reported through input_status.
InputEnd last_input_end();

// A command argument as a number: an expression while `parser` is on, otherwise the standard
// decimal conversion (text that is not a number gives 0). False after a reported failure.
bool argument_number(std::string_view word, double& value,
                     BoolSetting parser = BoolSetting::SystemInputParser);

// A matrix element's text: an expression while "Matrixes Items Inserting Parser" is on,
// otherwise its leading decimal number. False when the engine refused it (reported).
bool read_matrix_element(std::string_view text, double& value);

// True when `value` is a whole number from `low` to `high` (NaN never is).
bool whole_in_range(double value, double low, double high);
