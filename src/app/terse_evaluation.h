// app/terse_evaluation.h — tarvex -e: expressions evaluated one after another, each value
// alone on its line and each failure on one line of standard error, for shell scripts and
// pipelines.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What one expression gives: its value as text, or (ok false) why it has none, the text that
// follows "EXPR: " on its error line.
struct TerseAnswer {
    bool ok = false;
    std::string text;
};
// One evaluator serves a whole call, so the expressions of one call share their variables.
using TerseEvaluator = std::function<TerseAnswer(const std::string& expression)>;

// The engine's evaluation in doubles over the current varlist, or over a list of its own
// when none is loaded. A value is written in the shortest text that reads back to the same
// double, or with `decimals` decimals.
TerseEvaluator double_evaluator(std::optional<int> decimals);

std::string shortest_value_text(double value);          // 0.1+0.2: 0.30000000000000004
std::string fixed_value_text(double value, int decimals);  // "%.*f"; any NaN is "nan"

// Answers the expressions in order; "-" stands for the lines of standard input, one
// expression each (blank lines skipped). Values go to standard output, errors to standard
// error. Returns 1 when any expression failed, else 0.
int run_terse(const std::vector<std::string>& expressions, const TerseEvaluator& evaluate);
