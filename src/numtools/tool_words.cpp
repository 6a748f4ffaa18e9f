// numtools/tool_words.cpp — the argument readers of the numeric tools.
#include "numtools/tool_words.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "expr/current_varlist.h"
#include "expr/number_input.h"
#include "expr/number_read.h"
#include "expr/program_expression.h"
#include "settings/layout.h"

// Turns argument words into options, numbers, matrix elements and comma-separated parts, and a
// double back into text. Numbers are read as expressions by parse_scratch_number, except matrix
// elements while their parser setting is off. limit_word handles the infinite limits itself and
// leaves the rest to finite_word, which refuses those words.
std::vector<std::string> words_without_option(ProgramArgs args, std::string_view option, bool& found) {
    std::vector<std::string> words;
    found = false;
    for (const char* word : args) {
        if (option == word) found = true;
        else words.emplace_back(word);
    }
    return words;
}


bool finite_word(const std::string& word, double& value) {
    if (word == "inf" || word == "+inf" || word == "-inf") return false;  // not a name here
    return parse_scratch_number(word, value) && std::isfinite(value);
}

bool limit_word(const std::string& word, double& value) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (word == "inf" || word == "+inf") {
        value = inf;
        return true;
    }
    if (word == "-inf") {
        value = -inf;
        return true;
    }
    return finite_word(word, value);
}

bool matrix_element_word(std::string_view text, double& value) {
    if (!setting_on(BoolSetting::MatrixesItemsInsertingParser)) return read_matrix_element(text, value);
    return parse_scratch_number(text, value);
}

std::vector<std::string> split_top_level_commas(const std::string& text) {
    // Starting with one empty part keeps back() valid and makes an empty text give one empty part.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        // "1,f(2,3),4" gives three parts. Testing for <= 0 lets commas after a surplus closing
        // parenthesis still split.
        if (c == ',' && depth <= 0) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

std::string point_text(double x) {
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308.
    // to_chars writes no terminator, hence the string built from two pointers.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}
