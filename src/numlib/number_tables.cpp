// numlib/number_tables.cpp — the Roman digit table. Each place lists its digits 1 … 9 in order
// (the thousands only 1 … 3); ROMAN_OFFSETS in number_tables.h follows this layout.
#include "numlib/number_tables.h"

constexpr char ROMAN_DIGITS[30][5] = {
    "M", "MM", "MMM",
    "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM",
    "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC",
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX",
};
static_assert(ROMAN_DIGITS[29][0] == 'I' && ROMAN_DIGITS[29][1] == 'X', "30 entries, units last");
