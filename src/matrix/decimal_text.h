// matrix/decimal_text.h — the leading number of a text, read as the C library's decimal
// conversion reads it in the "C" locale, without depending on the process locale.
#pragma once
#include <string_view>

// Leading blanks and one sign are skipped; decimal, hexadecimal ("0x"), "inf" and "nan"
// forms are read; the rest of the text is ignored. No number gives 0; a value beyond the
// double range gives an infinity, one below it 0 or the nearest subnormal. A text that is
// wholly the exact product a saved matrix file holds for a wide number ("m*2^e", see
// saved_number.h) reads as that product, so such a file reads back with or without the
// expression parser.
double leading_decimal_value(std::string_view text);
