// matrix/decimal_text.cpp — strtod-like reading of a leading number over std::from_chars,
// which never consults the locale.
#include "matrix/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/saved_number.h"

namespace {

// Text goes first to exact_form_value; failing that, leading_decimal_value strips blanks and one
// sign itself and read_unsigned parses the rest. When from_chars reports a number out of range it
// stores no value, so overflows rescans the same characters to choose between infinity and a
// second reading as long double. No state is kept between calls.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether an out-of-range number [begin, end) overflows (rather than underflows): the
// position of its first significant digit plus its exponent tells.
bool overflows(const char* begin, const char* end, bool hex) {
    // In hexadecimal, e is a digit, so only p can end the mantissa.
    const char exponent_mark = hex ? 'p' : 'e';
    std::int64_t integer_digits = 0, leading_fraction_zeros = 0;
    bool in_fraction = false, significant = false;
    const char* p = begin;
    for (; p < end && (p[0] | 0x20) != exponent_mark; ++p) {
        if (*p == '.') { in_fraction = true; continue; }
        const bool zero = *p == '0';
        if (!in_fraction) {
            if (!zero || significant) { significant = true; ++integer_digits; }
        } else if (!significant) {
            if (zero) ++leading_fraction_zeros; else significant = true;
        }
    }
    // Power of the first significant digit: 123 gives 2, 0.001 gives -3. So 0.001e400 ends at 397
    // and overflows, while 123e-400 ends at -398 and does not.
    std::int64_t position = integer_digits > 0 ? integer_digits - 1 : -(leading_fraction_zeros + 1);
    if (p < end) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        std::int64_t exponent = 0;
        // Further digits are consumed but ignored once the exponent reaches 1000000000, so it
        // cannot overflow 64 bits.
        for (; p < end && is_digit(*p); ++p)
            if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
        // A hex digit spans four bits, and the p exponent counts powers of two.
        position = hex ? position * 4 + (negative ? -exponent : exponent)
                       : position + (negative ? -exponent : exponent);
    }
    return position > 0;
}

// Sets `found` when the text starts with a number.
double read_unsigned(const char* begin, const char* end, bool& found) {
    bool hex = false;
    if (end - begin >= 2 && begin[0] == '0' && (begin[1] | 0x20) == 'x') {
        const char* digits = begin + 2;
        // Without a hex digit after the prefix, "0xz" is read as decimal and gives the 0 before
        // the x.
        hex = digits < end && (is_hex_digit(*digits) ||
                               (*digits == '.' && digits + 1 < end && is_hex_digit(digits[1])));
        // from_chars does not accept the 0x prefix itself.
        if (hex) begin = digits;
    }
    const auto format = hex ? std::chars_format::hex : std::chars_format::general;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, format);
    found = ec != std::errc::invalid_argument;
    if (ec == std::errc()) return value;
    if (!found) return 0.0;
    if (overflows(begin, ptr, hex)) return HUGE_VAL;
    // Where long double has a wider exponent range, the value survives here and narrowing rounds
    // it to a subnormal or 0.
    long double small = 0.0L;
    const auto [ptr2, ec2] = std::from_chars(begin, ptr, small, format);
    (void)ptr2;
    return ec2 == std::errc() ? static_cast<double>(small) : 0.0;
}

}  // namespace

double leading_decimal_value(std::string_view text) {
    if (const std::optional<double> exact = exact_form_value(text)) return *exact;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && is_blank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // from_chars would take a minus itself, so "+-5" must be stopped here.
    if (p == end || *p == '+' || *p == '-') return 0.0;
    bool found = false;
    const double value = read_unsigned(p, end, found);
    // Without a number the result stays +0, not -0.
    return negative && found ? -value : value;
}
