// numlib/number_texts.cpp — Roman numerals, base conversion, 32-bit binary texts and their
// printed layouts, Pascal's triangle.
#include "numlib/number_texts.h"

#include <new>

#include "numlib/integer_math.h"
#include "numlib/number_tables.h"
#include "shell/output.h"

// Converts integers to Roman, other-base and 32-bit binary texts, and prints binary sums,
// complements and Pascal's triangle. Binary texts put the highest bit first: character i stands
// for bit 31 − i, so character 0 shows the sign. The two binary printers build their texts before
// printing the operands; if memory runs out there, they report it and return no value.
std::string to_roman(std::uint16_t v) {
    const unsigned thousands = v / 1000u;
    std::string text = thousands <= 3 ? "" : std::string(thousands, 'M');
    // Above 3999 the thousands are already written as repeated M, so their digit is set to 0 to
    // skip the table. 1994 gives the digits 1, 9, 9, 4 and the entries 0, 11, 20, 24: M, CM, XC,
    // IV.
    const unsigned digits[4] = {thousands <= 3 ? thousands : 0, v / 100u % 10, v / 10u % 10, v % 10u};
    for (int place = 0; place < 4; ++place)
        if (digits[place] != 0) text += ROMAN_DIGITS[ROMAN_OFFSETS[place] + digits[place] - 1];
    return text;
}

std::uint64_t change_base(std::int32_t n, std::uint8_t radix, std::uint8_t base) {
    // A base of 0 would divide by zero, and a base of 1 would never reduce rest.
    if (n <= 0 || base < 2) return 0;
    std::uint64_t result = 0, weight = 1;
    for (std::uint32_t rest = static_cast<std::uint32_t>(n); rest != 0; rest /= base) {
        // The digits of n in base are weighted by powers of radix: n = 5 with base 2 and radix 10
        // gives 1 + 0 + 100 = 101.
        result += (rest % base) * weight;
        weight *= radix;
    }
    return result;
}

std::string to_binary32(std::int32_t v) {
    const std::uint32_t bits = static_cast<std::uint32_t>(v);
    std::string text(32, '0');
    for (int i = 0; i < 32; ++i)
        if ((bits >> (31 - i)) & 1u) text[i] = '1';
    return text;
}

// Reads from bit 31 downwards, so a text shorter than 32 characters fills the high bits and the
// missing low ones count as 0.
std::int32_t binary32_value(const std::string& text) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 32 && i < text.size(); ++i)
        if (text[i] == '1') value |= 1u << (31 - i);
    return static_cast<std::int32_t>(value);
}

void twos_complement_text(std::string& text) {
    const std::size_t last_one = text.rfind('1');
    if (last_one == std::string::npos) return;
    // Keeping the last 1 and the zeros after it while flipping the rest equals inverting and
    // adding 1: 0110 becomes 1010. A text without a 1 stays as it is, since −0 is 0.
    for (std::size_t i = 0; i < last_one; ++i) text[i] = text[i] == '1' ? '0' : '1';
}

// Both texts must have at least 32 characters. The carry out of character 0 is dropped, so the sum
// wraps modulo 2^32.
std::string add_binary32(const std::string& a, const std::string& b) {
    std::string out(32, '0');
    int carry = 0;
    for (int i = 31; i >= 0; --i) {
        const int sum = (a[i] == '1') + (b[i] == '1') + carry;
        out[i] = sum % 2 ? '1' : '0';
        carry = sum >= 2;
    }
    return out;
}

std::optional<std::string> binary_add_print(std::int32_t p, std::int32_t q, bool subtract) {
    std::string a, b, r;
    try {
        a = to_binary32(p);
        // −q wraps for the smallest int, as the 32-bit pattern does.
        b = to_binary32(subtract ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(q)) : q);
        r = add_binary32(a, b);
    } catch (const std::bad_alloc&) {
        report_out_of_memory(nullptr);
        return std::nullopt;
    }
    const long long wide_q = q;  // |q| of the smallest int needs 64 bits
    print_colored(ColorRole::User, "\t %s\t %d\n", a.c_str(), p);
    // When subtracting, b already holds the negated q, hence its plus sign. The decimal column
    // shows the operation instead, so subtracting −4 appears as +4.
    if (!subtract)
        print_colored(ColorRole::User, "\t+%s\t+%d =\n", b.c_str(), q);
    else if (q < 0)
        print_colored(ColorRole::User, "\t+%s\t+%lld\n ", b.c_str(), -wide_q);
    else
        print_colored(ColorRole::User, "\t+%s\t-%d\n ", b.c_str(), q);
    if (r[0] == '1') {
        print_colored(ColorRole::User, "\t %s\t", r.c_str());
        // Works in place, so the signed pattern has to be printed first. For 3 − 5 the pattern of
        // −2 turns into that of 2, printed after a minus sign.
        twos_complement_text(r);
        // Going through uint32 keeps the smallest int right: its pattern is its own complement and
        // must read as 2147483648.
        print_colored(ColorRole::User, "-%lld", static_cast<long long>(static_cast<std::uint32_t>(binary32_value(r))));
    } else {
        print_colored(ColorRole::User, "\t %s\t ", r.c_str());
        print_colored(ColorRole::User, "%d", binary32_value(r));
    }
    print_plain("\n");
    return a;
}

std::optional<std::string> complement_print(std::int32_t n) {
    std::string binary, complement, ones;
    try {
        binary = to_binary32(n);
        complement = binary;
        ones = to_binary32(~n);
    } catch (const std::bad_alloc&) {
        report_out_of_memory(nullptr);
        return std::nullopt;
    }
    twos_complement_text(complement);
    print_colored(ColorRole::User,
                  "\nInserted DECIMAL NUMBER: %lld;\nIts BINARY Conversion is: %s.\n"
                  "Il suo COMPLEMENTO a DUE e': %s.\n",
                  static_cast<long long>(n), binary.c_str(), complement.c_str());
    print_colored(ColorRole::User, "Decimal ONE'S COMPLEMENT: %d;\nBinary ONE'S COMPLEMENT is: %s.\n\n",
                  ~n, ones.c_str());
    // The caller gets the one's complement text, not the two's complement also printed above.
    return ones;
}

namespace {

// C(i, k + 1) from C(i, k): multiplied by (i − k) and divided by (k + 1), exactly: the
// division is split with their common divisor so no intermediate exceeds the result.
std::uint64_t next_binomial(std::uint64_t c, std::uint64_t i, std::uint64_t k) {
    const std::uint64_t g = gcd(c, k + 1);
    // (k + 1) / g shares no factor with c / g, so it must divide i − k. For c = 56, i = 8, k = 5,
    // g is 2 and the result is 28 · (3 / 3) = 28.
    return (c / g) * ((i - k) / ((k + 1) / g));
}

void write_blanks(std::uint64_t count) {
    static const std::string blanks(256, ' ');
    // Whole blocks go out while more than 256 blanks remain, which leaves at most 256 for the
    // final substr.
    for (; count > blanks.size(); count -= blanks.size()) write_plain(blanks);
    write_plain(std::string_view(blanks).substr(0, count));
}

}  // namespace

void print_pascal_triangle(std::uint64_t rows) {
    print_plain("%s", SEPARATOR_LINE);
    if (rows == 0) {
        print_plain("%s", SEPARATOR_LINE);
        return;
    }
    for (std::uint64_t i = 0; i < rows; ++i) {
        write_blanks(rows - i);
        std::uint64_t c = 1;
        for (std::uint64_t k = 0; k <= i; ++k) {
            print_colored(ColorRole::User, "%llu ", static_cast<unsigned long long>(c));
            // Each value comes from its left neighbour; the last one in a row has no successor to
            // compute.
            if (k < i) c = next_binomial(c, i, k);
        }
        print_plain("\n");
    }
    print_plain("%s", SEPARATOR_LINE);
}
