// input/number_prompt.h — numbers typed at a prompt: one, or two or three in one read. While
// the parser setting is on each number is an expression prompt of its own; while it is off
// all of them come from one line with scanf conventions ("%lf", "%lf %lf", "%lf %lf %lf").
#pragma once
#include <functional>
#include <optional>
#include <span>

#include "input/input_end.h"
#include "settings/layout.h"

struct NumberPrompt {
    BoolSetting parser = BoolSetting::SystemInputParser;  // on: the expression prompt
    const char* label = "";                               // the expression prompt's result label
    unsigned options = 0;                                 // ExpressionPromptOption bits
};

// One number of a several-value read: the expression prompt's label, and a check made before
// the next number is asked (parser on only; null accepts every value).
struct NumberField {
    const char* label = "";
    std::function<bool(double)> valid;
};

// "Press ENTER to exit SubProgram.\n\n" in the system colour, only while `parser` is on.
void print_exit_hint(BoolSetting parser = BoolSetting::SystemInputParser);

// One number. The end says how the read ended (Value with the value).
NumberRead read_number(const NumberPrompt& prompt = {});

// values.size() numbers (1 to 3, one field each), stored as they are read. Value when all were
// read; Invalid when the line held some but too few, or a field's check refused its number
// (the later ones are then not asked); otherwise the end of the read that gave no number.
InputEnd read_numbers(std::span<double> values, std::span<const NumberField> fields,
                      BoolSetting parser, unsigned options);

// Asks until `valid` accepts the numbers. Interrupted asks again silently; Set, Back and Empty
// give false (the caller leaves); numbers refused (Invalid) call `refuse` and ask again.
// Pending typed-ahead input is discarded after every read.
bool ask_numbers(std::span<double> values, std::span<const NumberField> fields, BoolSetting parser,
                 unsigned options, const std::function<bool(std::span<const double>)>& valid,
                 const std::function<void()>& refuse);

// ask_numbers for one number: the value, or nullopt when the caller is to leave.
std::optional<double> ask_number(const NumberPrompt& prompt,
                                 const std::function<bool(double)>& valid,
                                 const std::function<void()>& refuse);
