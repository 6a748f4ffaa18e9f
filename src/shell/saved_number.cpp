// shell/saved_number.cpp — the display text or the exact product of a saved number, and the
// reader of that product.
#include "shell/saved_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int min_normal_exponent = -1022;  // 2^-1022 and 2^1022 are normal doubles both

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Appends `text` at `end`; the buffer is far larger than any exact form.
char* put(char* end, std::string_view text) {
    std::memcpy(end, text.data(), text.size());
    return end + text.size();
}

char* put_number(char* end, std::int64_t number) {
    return std::to_chars(end, end + 24, number).ptr;
}

// |value| = m * 2^e with m odd (or 0): the 53-bit significand without its trailing zero bits.
std::string_view exact_text(char* buffer, double value) {
    if (std::isnan(value)) return "2^1023*2*0";
    if (std::isinf(value)) return value > 0 ? "2^1023*2" : "-2^1023*2";
    char* end = std::signbit(value) ? put(buffer, "-") : buffer;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    std::int64_t power = significand == 0 ? 0 : exponent - 53;
    while (significand != 0 && (significand & 1) == 0) {
        significand >>= 1;
        ++power;
    }
    end = std::to_chars(end, end + 24, significand).ptr;
    end = put(end, "*2^");
    if (power >= min_normal_exponent) {
        end = put_number(end, power);
    } else {  // each power stays normal, and each product is exact
        end = put_number(end, min_normal_exponent);
        end = put(end, "*2^");
        end = put_number(end, power - min_normal_exponent);
    }
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

// One factor at `p`: an integer, or "2^" and an integer with an optional "-".
bool read_factor(const char*& p, const char* end, double& factor, bool& power) {
    const char* digits = p;
    while (p < end && is_digit(*p)) ++p;
    if (p == digits) return false;
    power = p - digits == 1 && *digits == '2' && p < end && *p == '^';
    if (!power) {
        std::from_chars(digits, p, factor);  // as the expression reader converts its tokens
        return true;
    }
    ++p;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* exponent_digits = p;
    std::int64_t exponent = 0;
    for (; p < end && is_digit(*p); ++p)
        if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (p == exponent_digits) return false;
    factor = std::ldexp(1.0, static_cast<int>(negative ? -exponent : exponent));
    return true;
}

}  // namespace

std::string_view saved_number_text(char (&buffer)[fixed_text_size], double value, int precision) {
    if (std::isfinite(value)) {
        const std::string_view text = format_fixed(buffer, value, precision);
        const std::size_t digits = text.size() - (!text.empty() && text.front() == '-' ? 1 : 0);
        if (digits > 0 && digits <= readable_number_length) return text;
    }
    return exact_text(buffer, value);
}

std::optional<double> exact_form_value(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && is_blank(*p)) ++p;
    while (end > p && is_blank(end[-1])) --end;
    if (end > p && end[-1] == ';') --end;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    double value = 0;
    bool power = false, any_power = false;
    if (!read_factor(p, end, value, power)) return std::nullopt;
    any_power = power;
    int factors = 1;
    while (p < end && *p == '*') {
        ++p;
        double factor = 0;
        if (!read_factor(p, end, factor, power)) return std::nullopt;
        any_power = any_power || power;
        value *= factor;
        ++factors;
    }
    if (p != end || factors < 2 || !any_power) return std::nullopt;
    return negative ? -value : value;
}
