// app/terse_evaluation.cpp — the evaluation loop of tarvex -e and its double evaluator.
#include "app/terse_evaluation.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "expr/engine_error_phrases.h"
#include "expr/parser.h"
#include "expr/program_expression.h"
#include "expr/current_varlist.h"
#include "expr/tokenizer.h"
#include "input/line_read.h"
#include "platform/console.h"
#include "shell/output.h"

namespace {

// "division by zero (Eval Error 18)": the meaning, then the code as the engine reports it.
std::string failure(EngineError code, const std::string& detail) {
    // The detail stands in parentheses after the phrase, so a parse failure ends in "(Parse Error
    // 2,5)" when the span is 2 to 5.
    return std::string(engine_error_phrase(code)) + " (" + detail + ")";
}

// The expression object is made anew for each call, while the value list belongs to the caller and
// outlives it.
TerseAnswer evaluate_in_doubles(const std::string& text, ValueList* variables,
                                std::optional<int> decimals) {
    ExpressionPtr expr = create_program_expression(variables);
    if (!expr) return {false, failure(EngineError::NoMemory, "Expr Creation Error")};
    std::string source = text;
    // The semicolon goes into a copy, so run_terse can still quote the expression as it was given.
    append_final_semicolon(source);
    if (const EngineError code = parse_expression(expr.get(), source.c_str()); failed(code)) {
        int start = -1, end = -1;
        get_error_span(expr.get(), &start, &end);
        return {false, failure(code, format_text("Parse Error %d,%d", start, end))};
    }
    double value = 0.0;
    if (const EngineError code = evaluate_program_expression(expr.get(), &value); failed(code))
        return {false, failure(code, format_text("Eval Error %d", code_number(code)))};
    return {true, decimals ? fixed_value_text(value, *decimals) : shortest_value_text(value)};
}

// The carriage return counts as blank, so an empty line of CRLF input is skipped too.
bool blank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

std::string shortest_value_text(double value) {
    if (std::isnan(value)) return "nan";
    char buffer[64];
    // Without a precision, to_chars picks the shortest text that reads back exactly, whatever the
    // locale. It writes no terminator, so the string is bounded by r.ptr.
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string fixed_value_text(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    char buffer[fixed_text_size];
    return std::string(format_fixed(buffer, value, decimals));
}

TerseEvaluator double_evaluator(std::optional<int> decimals) {
    // Shared ownership lets copies of the returned std::function use one list, which is freed with
    // the last copy.
    std::shared_ptr<ValueList> own;
    if (!current_variables()) {
        ValueList* list = nullptr;
        if (!failed(create_value_list(&list))) own.reset(list, ValueListDeleter{});
    }
    return [own, decimals](const std::string& expression) {
        // The current varlist is looked up at each call, so no pointer to it is kept between
        // expressions.
        ValueList* variables = own ? own.get() : current_variables();
        return evaluate_in_doubles(expression, variables, decimals);
    };
}

int run_terse(const std::vector<std::string>& expressions, const TerseEvaluator& evaluate) {
    int status = 0;
    const auto answer = [&](const std::string& expression) {
        TerseAnswer result;
        {
            // The inner scope ends the hiding before the answer is written.
            const QuietHidden hidden;  // what functions print on their own is not a value
            result = evaluate(expression);
        }
        if (result.ok) {
            platform::write_out(result.text + "\n");
        } else {
            platform::write_err(expression + ": " + result.text + "\n");
            // A failure doesn't stop the loop: later expressions are still answered, and the
            // status stays 1.
            status = 1;
        }
    };
    for (const std::string& expression : expressions) {
        if (expression != "-") {
            answer(expression);
            continue;
        }
        std::string line;
        while (read_data_line(line))
            if (!blank(line)) answer(line);
    }
    platform::flush_out();
    return status;
}
