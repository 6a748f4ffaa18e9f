// platform/numbers.h — numbers read from the front of a text the way scanf's %lf and %lld read
// them, whatever the locale (readline switches the character tables to the user's).
#pragma once
#include <cstddef>
#include <string_view>

namespace platform {

// Leading blanks, an optional sign, then a decimal number with optional fraction and exponent,
// "inf"/"infinity", "nan"/"nan(...)" or a hexadecimal "0x..." number, as long as it goes.
// `consumed` counts the blanks too. Too large gives +-infinity, too small +-0.
// False (value and consumed untouched) when no number starts the text.
bool parse_double_prefix(std::string_view text, double& value, std::size_t& consumed);

// Leading blanks, an optional sign and decimal digits; out of range saturates.
bool parse_long_prefix(std::string_view text, long long& value, std::size_t& consumed);

// The blanks of the C locale: space, \t, \n, \v, \f, \r.
constexpr bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace platform
