// advcalc/advcalc_input.h — the reads every Advanced Calculator program shares: numbers
// through the "Advanced Calculator Parser" (an expression prompt while it is on, a scanf line
// while it is off), argument words read the same way, the format hints around them, and the
// results' numbers.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

// "]\n[" while the parser is on (one prompt per number), else a single blank.
const char* hint_separator();

// "Press ENTER to exit SubProgram.\n\n" in the system colour, only while the parser is on.
void print_exit_hint();

// ask_numbers of input/number_prompt.h through the "Advanced Calculator Parser": values.size()
// numbers (1 to 3), one label each.
bool ask_numbers(std::span<double> values, std::span<const char* const> labels, unsigned options,
                 const std::function<bool(std::span<const double>)>& valid,
                 const std::function<void()>& refuse);

// One number; `valid` null accepts every value.
std::optional<double> ask_one_number(const char* label, unsigned options,
                                     const std::function<bool(double)>& valid,
                                     const std::function<void()>& refuse);

// An argument word as a number, an expression while the parser is on (false after the
// engine's reported failure), otherwise a decimal (text that is not one reads as 0).
bool word_number(std::string_view word, double& value);

// An argument word that must be a whole number from `low` to `high` (high below 2^32).
std::optional<std::uint32_t> word_whole(std::string_view word, std::uint32_t low,
                                        std::uint32_t high);

// The pieces of a result line, each one output call in the user colour (so each takes its
// own timestamp where timestamps are shown): a text, and a number at the layout precision.
void print_result_text(const char* text);
void print_result_number(double value);
