// expr/identifier.h — the identifier rule shared by the lists and the tokenizer, and the owned
// name copies the list entries keep.
#pragma once
#include <string_view>

// ASCII only: the character-class tables of the C library follow the user's locale.
inline bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_name_start(char c) { return is_ascii_letter(c) || c == '_'; }
inline bool is_name_char(char c) { return is_name_start(c) || is_ascii_digit(c); }

// True when the text is present, starts with a letter or "_" and goes on with letters,
// digits and "_". Empty text is not a name.
bool is_valid_name(const char* text);
bool is_valid_name(std::string_view text);

// A NUL-terminated copy made with engine_alloc; null when memory is exhausted.
char* copy_name(std::string_view text);
