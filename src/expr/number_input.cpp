// expr/number_input.cpp — the quiet evaluation wrapper for texts already at hand (command
// arguments, typed values, matrix elements read from files).
#include "expr/number_input.h"

#include <string>

#include "expr/current_varlist.h"
#include "expr/parser.h"
#include "expr/program_expression.h"
#include "expr/tokenizer.h"

// Works on the live list, so a text such as "x=5" leaves x set there after the call.
bool parse_number_input(std::string_view text, double& value) {
    return parse_number_input(text, value, current_variables());
}

bool parse_number_input(std::string_view text, double& value, ValueList* variables) {
    ExpressionPtr expr = create_program_expression(variables);
    if (!expr) {
        report_creation_error();
        return false;
    }
    // The parser needs a NUL-terminated string, which a string_view does not promise, and the
    // semicolon needs room: "2+3" becomes "2+3;".
    std::string source(text);
    append_final_semicolon(source);
    // Parsing itself adds unknown names to the list, so they remain even when a later step fails.
    if (failed(parse_expression(expr.get(), source.c_str()))) {
        report_parse_error(expr.get());
        return false;
    }
    double result = 0.0;
    if (auto code = evaluate_program_expression(expr.get(), &result); failed(code)) {
        report_eval_error(code);
        return false;
    }
    value = result;
    return true;
}

bool parse_scratch_number(std::string_view text, double& value) {
    const ValueListPtr scratch = copy_of_current_variables();
    if (!scratch) {
        report_creation_error();
        return false;
    }
    // The expression's nodes hold addresses inside the scratch list, which therefore has to
    // outlive this call.
    return parse_number_input(text, value, scratch.get());
}
