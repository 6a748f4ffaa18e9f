// numlib/number_tables.h — constant tables of the number texts.
#pragma once

// 3 thousands, 9 hundreds, 9 tens, 9 units, each entry at most 4 letters: the entry for
// digit d (1 … 9) of a place is ROMAN_DIGITS[ROMAN_OFFSETS[place] + d − 1], places from the
// thousands down to the units.
extern const char ROMAN_DIGITS[30][5];
inline constexpr int ROMAN_OFFSETS[4] = {0, 3, 12, 21};
