// platform/numbers.cpp — scanf-style number prefixes through std::from_chars, which never looks
// at the locale.
#include "platform/numbers.h"

#include <charconv>
#include <limits>

namespace platform {
namespace {

// Reads a floating-point or integer number from the front of a text and reports how many
// characters it took. Both parsers skip blanks and take the sign themselves, and write their
// results only once a number is certain. The floating-point path looks for a hex prefix, lets
// std::from_chars match the rest, and on a range error works out infinity or zero from the matched
// digits.
bool is_hex_digit(char c) { return is_digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

std::size_t skip_blanks(std::string_view text, std::size_t i) {
    while (i < text.size() && is_blank(text[i])) ++i;
    return i;
}

// "0x" counts as the start of a hexadecimal number only when a hex digit follows it.
bool hex_number_at(std::string_view text, std::size_t i) {
    // For "0xg" this is false, so the decimal path reads the 0 and stops before the x.
    if (i + 2 >= text.size() || text[i] != '0' || (text[i + 1] | 0x20) != 'x') return false;
    if (is_hex_digit(text[i + 2])) return true;
    return text[i + 2] == '.' && i + 3 < text.size() && is_hex_digit(text[i + 3]);
}

// from_chars reports "out of range" without a value. The matched digits tell which way it
// went: the position of the first non-zero digit plus the exponent, in the number's base.
double out_of_range_value(std::string_view digits, bool hex) {
    // A hex digit is worth four binary places, because the exponent after p counts powers of two.
    const int digit_weight = hex ? 4 : 1;
    const char exponent_mark = hex ? 'p' : 'e';
    long long magnitude = 0;
    bool seen_nonzero = false, after_point = false;
    std::size_t i = 0;
    for (; i < digits.size() && (digits[i] == '.' || is_hex_digit(digits[i])); ++i) {
        // In hex an e is a digit, so only a decimal number ends its digits here.
        if ((digits[i] | 0x20) == exponent_mark && !hex) break;
        if (digits[i] == '.') {
            after_point = true;
        } else if (!seen_nonzero && digits[i] == '0') {
            // Zeros between the point and the first non-zero digit lower the magnitude: 0.001e-400
            // gives -2 - 400 = -402, so zero, while 1e400 gives 1 + 400 = 401, so infinity.
            if (after_point) magnitude -= digit_weight;
        } else {
            seen_nonzero = true;
            if (!after_point) magnitude += digit_weight;
        }
    }
    if (i < digits.size() && (digits[i] | 0x20) == exponent_mark) {
        ++i;
        bool negative = false;
        if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
        long long exponent = 0;
        // Once the exponent reaches a billion, further digits are skipped, so it cannot overflow.
        for (; i < digits.size() && is_digit(digits[i]); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (digits[i] - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

bool parse_double_prefix(std::string_view text, double& value, std::size_t& consumed) {
    std::size_t i = skip_blanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // from_chars accepts a minus of its own, so without this test "+-5" would read as a number.
    if (i >= text.size() || text[i] == '+' || text[i] == '-') return false;

    const bool hex = hex_number_at(text, i);
    // from_chars takes hex digits without their "0x", so the prefix is stepped over here.
    const std::size_t body = hex ? i + 2 : i;
    const char* first = text.data() + body;
    const char* last = text.data() + text.size();
    double magnitude = 0;
    const auto [end, error] = std::from_chars(
        first, last, magnitude, hex ? std::chars_format::hex : std::chars_format::general);
    if (error == std::errc::invalid_argument) return false;
    if (error == std::errc::result_out_of_range)
        magnitude = out_of_range_value(std::string_view(first, end - first), hex);
    // Negating at the end also gives -0.0 for "-0" and -infinity for "-1e999".
    value = negative ? -magnitude : magnitude;
    consumed = static_cast<std::size_t>(end - text.data());
    return true;
}

bool parse_long_prefix(std::string_view text, long long& value, std::size_t& consumed) {
    std::size_t i = skip_blanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !is_digit(text[i])) return false;
    // Accumulated on the negative side, which holds one more value than the positive side.
    constexpr long long lowest = std::numeric_limits<long long>::min();
    long long accumulated = 0;
    bool overflow = false;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // The division rounds towards zero, which makes the limit exact: with -922337203685477580
        // so far, a digit 8 still fits and gives the lowest value, a digit 9 does not.
        if (accumulated < (lowest + digit) / 10) overflow = true;
        // After an overflow the loop still runs on, so that consumed covers all the digits.
        if (!overflow) accumulated = accumulated * 10 - digit;
    }
    // The lowest value has no positive counterpart, so without a minus sign it saturates instead
    // of being negated.
    if (negative)
        value = overflow ? lowest : accumulated;
    else if (overflow || accumulated == lowest)
        value = std::numeric_limits<long long>::max();
    else
        value = -accumulated;
    consumed = i;
    return true;
}

}  // namespace platform
