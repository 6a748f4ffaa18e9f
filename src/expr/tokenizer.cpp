// expr/tokenizer.cpp — the token rules: "#" comments to the end of the line, one-character
// operators, numbers (digits and one point, no sign or exponent), names, ASCII blanks.
#include "expr/tokenizer.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "expr/identifier.h"
#include "shell/saved_number.h"

// Saved files write wider numbers in an exact form: both must know the same limit.
static_assert(readable_number_length == static_cast<std::size_t>(max_token_length));

namespace {

// Turns an expression's text into positioned tokens, and completes typed text that lacks its
// closing semicolon. Both passes of tokenize go through scan: bad characters are found in the
// counting pass and overlong tokens only in the filling pass, so a bad character anywhere in the
// text is reported first. The two text tests near the end repeat scan's comment rule on their own,
// so a change to where comments start or stop has to be made in all three places.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// TokenKind starts at 1, which leaves 0 free to mean "no operator"; scan uses the result directly
// as its condition.
int operator_kind(char c) {
    switch (c) {
        case '(': return static_cast<int>(TokenKind::OpenParen);
        case ')': return static_cast<int>(TokenKind::CloseParen);
        case '+': return static_cast<int>(TokenKind::Plus);
        case '-': return static_cast<int>(TokenKind::Minus);
        case '*': return static_cast<int>(TokenKind::Times);
        case '/': return static_cast<int>(TokenKind::Divide);
        case '&': return static_cast<int>(TokenKind::Reference);
        case ';': return static_cast<int>(TokenKind::Semicolon);
        case ',': return static_cast<int>(TokenKind::Comma);
        case '=': return static_cast<int>(TokenKind::Equals);
        case '^': return static_cast<int>(TokenKind::Caret);
        default: return 0;
    }
}

std::size_t skip_digits(std::string_view text, std::size_t i) {
    while (i < text.size() && is_ascii_digit(text[i])) ++i;
    return i;
}

double number_value(std::string_view digits) {
    // Up to 15 digits without a point is a whole number below 2^53: exact as a double, which
    // is what the full conversion gives.
    if (digits.size() <= 15) {
        std::uint64_t whole = 0;
        std::size_t i = 0;
        for (; i < digits.size() && is_ascii_digit(digits[i]); ++i) whole = whole * 10 + static_cast<unsigned>(digits[i] - '0');
        if (i == digits.size() && i > 0) return static_cast<double>(whole);
    }
    double value = 0.0;  // a lone "." reads as 0
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// One pass over the text; with `out` null it only counts. Returns the count or an error.
// One pass over the text into `tokens`. A character that is no token's fails at once; a
// name or number too long fails only once the whole text has no such character, so that the
// bad character is the error wherever it lies.
EngineError scan(std::string_view text, std::vector<Token>& tokens, int& error_start, int& error_end) {
    bool comment = false;
    int long_start = -1, long_end = -1;  // the first token too long
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            comment = false;
            ++i;
            continue;
        }
        if (c == '#' || comment) {
            comment = true;
            ++i;
            continue;
        }
        Token token{};
        std::size_t next = i + 1;
        if (int kind = operator_kind(c)) {
            token.kind = static_cast<TokenKind>(kind);
        } else if (is_ascii_digit(c) || c == '.') {
            next = skip_digits(text, i);
            if (next < text.size() && text[next] == '.') next = skip_digits(text, next + 1);
            token.kind = TokenKind::Number;
        } else if (is_name_start(c)) {
            while (next < text.size() && is_name_char(text[next])) ++next;
            token.kind = TokenKind::Name;
        } else if (is_blank(c)) {
            ++i;
            continue;
        } else {
            error_start = error_end = static_cast<int>(i);
            return EngineError::BadCharacter;
        }
        token.start = static_cast<std::int32_t>(i);
        token.end = static_cast<std::int32_t>(next - 1);
        if (next - i > static_cast<std::size_t>(max_token_length)) {
            if (long_start < 0) {
                long_start = token.start;
                long_end = token.end;
            }
        } else if (token.kind == TokenKind::Number) {
            token.value = number_value(text.substr(i, next - i));
        }
        tokens.push_back(token);
        i = next;
    }
    if (long_start >= 0) {
        error_start = long_start;
        error_end = long_end;
        return EngineError::BadName;
    }
    return EngineError::Ok;
}

}  // namespace

EngineError tokenize(std::string_view text, std::vector<Token>& tokens, int& error_start,
                     int& error_end) {
    tokens.clear();
    if (text.empty()) return EngineError::NothingToParse;
    if (text.size() >= static_cast<std::size_t>(INT32_MAX)) return EngineError::NoMemory;
    const EngineError code = scan(text, tokens, error_start, error_end);
    if (failed(code)) {
        tokens.clear();
        return code;
    }
    return tokens.empty() ? EngineError::NothingToParse : EngineError::Ok;
}

bool ends_inside_comment(std::string_view text) {
    bool comment = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') comment = false;
        else if (c == '#') comment = true;
    }
    return comment;
}

bool holds_no_token(std::string_view text) {
    bool comment = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') comment = false;
        else if (c == '#') comment = true;
        else if (!comment && !is_blank(c)) return false;
    }
    return true;
}

// The comment test has to precede the look at the last character: "a #x;" ends in a semicolon that
// belongs to the comment, and becomes "a #x;\n;".
void append_final_semicolon(std::string& text) {
    if (holds_no_token(text)) return;  // left for the tokenizer to report as empty
    if (ends_inside_comment(text)) text += "\n;";
    else if (text.empty() || text.back() != ';') text += ';';
}
