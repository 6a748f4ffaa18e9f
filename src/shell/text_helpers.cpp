// shell/text_helpers.cpp — case conversion, replacement and key names.
#include "shell/text_helpers.h"

// Converts by ASCII range tests alone, so other bytes pass unchanged; the text functions below
// apply these two per character or copy around matches.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t to_upper_text(std::string& text) {
    for (char& c : text) c = ascii_upper(c);
    return text.size();
}

std::string replace_all(std::string_view text, std::string_view pattern,
                        std::string_view replacement) {
    std::string result;
    std::size_t from = 0;
    // The search resumes after each match in the source, so inserted text is not rescanned: "aaa"
    // with "aa" to "b" gives "ba". An empty pattern would never advance.
    for (std::size_t at; (at = text.find(pattern, from)) != std::string_view::npos;
         from = at + pattern.size()) {
        result.append(text, from, at - from).append(replacement);
    }
    result.append(text.substr(from));
    return result;
}

std::string key_name(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    // Each blank gives its own underscore: "Max  Rows" becomes "max__rows".
    for (char c : text) key.push_back(c == ' ' ? '_' : ascii_lower(c));
    return key;
}
