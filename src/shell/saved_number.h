// shell/saved_number.h — a number as a saved file holds it: the display text wherever the
// readers take it back, otherwise an exact product that both readers evaluate to the value.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "shell/output.h"

// The longest number token the expression reader takes; its tokenizer refuses longer ones.
inline constexpr std::size_t readable_number_length = 255;

// "%.*f" of `value` at `precision` when that text reads back (a number token the reader
// takes). Otherwise, for a value too wide for its digits or not finite, an exact form:
//   m*2^e              m an odd integer, e from -1022 to 971
//   m*2^-1022*2^-k     below the normal range, k from 1 to 52
//   2^1023*2, -2^1023*2, 2^1023*2*0    the infinities and NaN (an overflowing product)
// The expression reader evaluates each of these to the value without an error; so does
// exact_form_value, for matrix files read without the expression parser.
std::string_view saved_number_text(char (&buffer)[fixed_text_size], double value, int precision);

// The value of a text that is one such product as a whole: an optional "-", then integers and
// powers "2^k" joined by "*", at least one of them a power, multiplied from the left. Blanks
// around it and one final ";" are allowed. None for any other text.
std::optional<double> exact_form_value(std::string_view text);
