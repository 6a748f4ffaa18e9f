// expr/number_read.cpp — numbers read from argument words and matrix element texts.
#include "expr/number_read.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "expr/number_input.h"
#include "expr/tokenizer.h"
#include "matrix/decimal_text.h"

bool argument_number(std::string_view word, double& value, BoolSetting parser) {
    if (setting_on(parser)) return parse_number_input(word, value);
    const std::string text(word);
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

bool scratch_argument_number(std::string_view word, double& value, BoolSetting parser) {
    if (setting_on(parser)) return parse_scratch_number(word, value);
    return argument_number(word, value, parser);
}

namespace {

bool is_engine_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a text that is one decimal literal with at most one sign (" -12.5 "), exactly
// as the engine computes it: the same conversion of its number token and an exact negation.
// Matrix texts are mostly such literals; reading them here spares the engine's set-up for
// each element of a large matrix.
std::optional<double> literal_value(std::string_view text) {
    while (!text.empty() && is_engine_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_engine_blank(text.back())) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    std::size_t i = 0;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == 0) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && is_digit(text[i])) ++i;
        if (i == fraction) return std::nullopt;
    }
    // A token beyond the engine's length limit is the engine's to refuse.
    if (i != text.size() || i > static_cast<std::size_t>(max_token_length)) return std::nullopt;
    double value = 0.0;  // out of range leaves it 0, as the engine's number token does
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

}  // namespace

bool read_matrix_element(std::string_view text, double& value) {
    if (!setting_on(BoolSetting::MatrixesItemsInsertingParser)) {
        value = leading_decimal_value(text);
        return true;
    }
    if (const std::optional<double> literal = literal_value(text)) {
        value = *literal;
        return true;
    }
    return parse_number_input(text, value);
}

bool whole_in_range(double value, double low, double high) {
    return value >= low && value <= high && std::floor(value) == value;
}
