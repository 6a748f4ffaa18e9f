// shell/text_helpers.h — small text helpers shared by every subsystem. ASCII only: the
// results never depend on the user's locale.
#pragma once
#include <string>
#include <string_view>

char ascii_upper(char c);
char ascii_lower(char c);
std::size_t to_upper_text(std::string& text);
// Every occurrence of `pattern` (never empty), left to right without overlap.
std::string replace_all(std::string_view text, std::string_view pattern,
                        std::string_view replacement);
// Lower case with blanks replaced by underscores: the settings keys and description names.
std::string key_name(std::string_view text);
