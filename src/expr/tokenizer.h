// expr/tokenizer.h — the text of an expression cut into tokens: two passes with the same
// rules, the first counting, the second filling an exactly sized array.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "expr/engine_error.h"

enum class TokenKind : std::uint8_t {
    OpenParen = 1, CloseParen, Name, Number, Plus, Minus, Times, Divide, Reference, Semicolon,
    Comma, Equals, Caret,
};

// Positions are zero-based and inclusive. Names are read back from the text by position.
struct Token {
    TokenKind kind;
    std::int32_t start, end;
    double value;  // numbers only
};

inline constexpr int max_token_length = 255;

// Fills `tokens`. On an error `error_start` and `error_end` get the offending span (bad
// character, token too long) and `tokens` is left empty.
EngineError tokenize(std::string_view text, std::vector<Token>& tokens, int& error_start,
                     int& error_end);

// True when the text's last line is inside a "#" comment.
bool ends_inside_comment(std::string_view text);

// True when the text holds nothing but blanks, line breaks and "#" comments.
bool holds_no_token(std::string_view text);

// What the prompts do before parsing a typed text: a final ";" when it lacks one, on a line
// of its own when the text ends inside a comment (which would otherwise swallow it). A text
// without a token stays as it is, so that it parses as an empty expression.
void append_final_semicolon(std::string& text);
