// numlib/number_texts.h — numbers written as texts: Roman numerals, digits in another base,
// 32-bit binary patterns with the two's-complement sum and complement layouts, and Pascal's
// triangle.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Thousands, hundreds, tens and units from the Roman table; 0 gives "". Above 3999 one M is
// written per thousand.
std::string to_roman(std::uint16_t v);

// The digits of n in `base` (least significant first) summed as digit·radix^k modulo 2^64:
// with radix 10 the decimal reading spells n in `base`. n ≤ 0 or base < 2 gives 0.
std::uint64_t change_base(std::int32_t n, std::uint8_t radix, std::uint8_t base);

// 32 characters '0'/'1', most significant bit first: the two's-complement pattern of v.
std::string to_binary32(std::int32_t v);
// Σ 2^(31 − i) over the '1' positions of the first 32 characters, as a 32-bit pattern.
std::int32_t binary32_value(const std::string& text);
// Inverts every character before the last '1'; a text without '1' stays as it is.
void twos_complement_text(std::string& text);
// Digit-by-digit sum from the right with carry; the final carry is dropped.
std::string add_binary32(const std::string& a, const std::string& b);

// Prints the two's-complement working of p + q (or p − q) and returns the pattern of p.
// No value (and nothing printed) when memory runs out.
std::optional<std::string> binary_add_print(std::int32_t p, std::int32_t q, bool subtract);
// Prints n in binary, its two's complement and its one's complement; returns the pattern
// of ~n. No value (and nothing printed) when memory runs out.
std::optional<std::string> complement_print(std::int32_t n);

// `rows` rows, row i shifted by rows − i blanks, binomial coefficients computed exactly.
void print_pascal_triangle(std::uint64_t rows);
