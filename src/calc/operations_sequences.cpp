// calc/operations_sequences.cpp — operations 38–45 and 66–80: divisors, rounding, series,
// natural sum, roots, factorials and Fibonacci numbers with their listings, permutations,
// Pascal's triangle, Roman numerals, primes and base conversion.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "numlib/integer_math.h"
#include "numlib/memoizer.h"
#include "numlib/number_texts.h"
#include "calc/operation_support.h"
#include "numlib/primes.h"
#include "numlib/truncation.h"
#include "settings/layout.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

// Carries out the number-sequence operations: run_sequence picks a case by operation number and
// either calls a numeric helper directly or goes through a function here that checks the operands
// first. Operands arrive as doubles and are range-checked before being narrowed to integers. A
// returned value is the operation's result; refusals and operations that print their own output
// return no value. Some limits apply only while domains_checks() is on, others at all times, so
// each function's conditions matter on their own.
constexpr const char* invalid_value = "Invalid inserted Value";
constexpr const char* not_positive_integer = "Invalid inserted Value.\nMust be a non-negative and non-zero integer";

std::uint64_t whole(double x) { return truncate_to_u64(x); }

// The test looks at the untruncated operands, so 0.5 is refused while the checks are on instead of
// reaching gcd or lcm as 0.
OperationResult divisor(int number, double a, double b) {
    if (domains_checks() && (a < 1 || b < 1)) return refuse(invalid_value);
    if (number == op::gcd) return static_cast<double>(gcd(whole(a), whole(b)));
    const auto multiple = lcm(whole(a), whole(b));
    // An lcm without a value is reported as infinity. Results above 2^53 may be rounded, since
    // they are returned as double.
    return multiple ? static_cast<double>(*multiple) : std::numeric_limits<double>::infinity();
}

// The listings of operations 69 (0! … n!) and 70 (F(0) … F(n − 1)); the header counts the
// values asked for. The first value past the double range ends the listing with the overflow
// line.
void list_succession(bool factorials, std::int64_t n) {
    // For n = 5 this gives 6 factorials (0! to 5!) but 5 Fibonacci numbers. The cast comes before
    // the addition, so the largest n cannot overflow the signed type.
    const std::uint64_t count = n < 0 ? 0 : static_cast<std::uint64_t>(n) + (factorials ? 1 : 0);
    print_colored(ColorRole::System, factorials ? "\nFirst %llu FACTORIAL Succession Numbers are:\n\n"
                            : "\nFirst %llu FIBONACCI Succession Numbers are:\n\n",
                 static_cast<unsigned long long>(count));
    print_plain("%s", SEPARATOR_LINE);
    print_stop_hint();
    print_plain("%s", SEPARATOR_LINE);
    const int precision = shown_precision();
    SuccessionWalk walk(factorials);
    char number[fixed_text_size];
    char position[24];
    for (std::uint64_t i = 0; i < count; ++i) {
        const double value = walk.next();
        if (check_overflow(value, true)) break;  // so is every later value
        // A 64-bit position has at most 20 digits. to_chars may use 22 of the 24 bytes, which
        // keeps two for the colon and the blank. Positions start at 1, so 0! is listed as 1.
        char* end = std::to_chars(position, position + sizeof position - 2, i + 1).ptr;
        *end++ = ':';
        *end++ = ' ';
        // to_chars writes no terminator, so the length has to be passed explicitly.
        write_colored(ColorRole::User, std::string_view(position, static_cast<std::size_t>(end - position)));
        write_colored(ColorRole::User, format_fixed(number, value, precision));
        write_colored(ColorRole::User, ";\n");
        // A stop request leaves at once, without the closing separator that an overflow still
        // prints.
        if (check_stop_request()) return;
    }
    print_plain("%s", SEPARATOR_LINE);
}

OperationResult succession(bool factorials, double a, double b) {
    // Applies whether or not the domain checks are on, unlike the test in divisor.
    if (a < 1)
        return refuse(factorials ? "Invalid inserted Value\nMust be a non-negative and non-zero integer"
                                 : not_positive_integer);
    if (b == 0) return factorials ? factorial(a) : fibonacci(a);
    // a is a Double operand and can lie far outside the signed 64-bit range, so it must be tested
    // before truncate_to_i64. The range for b comes from the working table's entry for 69 or 70.
    if (!integers_fit(a, int64_range, b, operand_range(factorials ? 69 : 70, true)))
        return std::nullopt;
    list_succession(factorials, truncate_to_i64(a));
    return std::nullopt;
}

OperationResult pascal_triangle(double a) {
    const Layout& l = current_layout();
    // Compares a with its fraction: half a row above the maximum is refused. roman truncates first
    // and would accept the same excess.
    if (a < l.pascal_min_rows || a > l.pascal_max_rows) {
        print_error(EDOM, "Invalid inserted Value.\nMust be an integer between %u and %u",
                    unsigned{l.pascal_min_rows}, unsigned{l.pascal_max_rows});
        return std::nullopt;
    }
    // The argument is one more than a: entering 4 passes 5.
    print_pascal_triangle(whole(a) + 1);
    return std::nullopt;
}

OperationResult roman(double a) {
    const Layout& l = current_layout();
    const double t = std::trunc(a);
    if (domains_checks() && (t < l.roman_min || t > l.roman_max)) {
        print_error(EDOM, "Invalid inserted Value.\nMust be an integer between %hu and %hu",
                    static_cast<unsigned short>(l.roman_min), static_cast<unsigned short>(l.roman_max));
        return std::nullopt;
    }
    // With the checks off the layout's limits are skipped, and this is what keeps the cast to 16
    // bits in range. The function tests a pair, so a is given twice.
    if (!integers_fit(a, uint16_range, a, uint16_range)) return std::nullopt;
    const auto v = static_cast<std::uint16_t>(whole(a));
    const std::string text = to_roman(v);
    print_colored(ColorRole::User, "\nInserted Value: %hu ROMAN NUMBER Conversion is:\n%s.\n\n", v,
                  text.c_str());
    return std::nullopt;
}

OperationResult primes_between(double a, double b) {
    // Truncation keeps the order and the lower limit, so list_primes gets two integers of at least
    // 3 with the first not above the second: 3.2 and 3.9 both become 3.
    if (a > b || a < 3 || b < 3)
        return refuse("Invalid inserted Value\nBoth Interval Params must be >= 3.\n");
    print_colored(ColorRole::System, "\nFIRST PRIME NUMBERS between %llu and %llu are:\n\n",
                 static_cast<unsigned long long>(whole(a)), static_cast<unsigned long long>(whole(b)));
    list_primes(whole(a), whole(b));
    return std::nullopt;
}

// Without the checks a base below 2 has no digits: refused all the same.
OperationResult base_conversion(double a, double b) {
    const Layout& l = current_layout();
    const bool checks = domains_checks();
    if (checks && a > l.max_binary_convnum) {
        print_error(EDOM, "Invalid inserted Value.\nMust be an integer between 0 and %u",
                    l.max_binary_convnum);
        return std::nullopt;
    }
    // 255 is the largest base that the cast to an 8-bit integer below can hold.
    const int min_base = checks ? l.min_base : 2, max_base = checks ? l.max_base : 255;
    if (b < min_base || b > max_base) {
        print_error(EDOM, "Invalid inserted Value.\nBase must be an integer between %d and %d",
                    min_base, max_base);
        return std::nullopt;
    }
    // Refuses a negative a, which the limit above lets through, and anything too large for
    // truncate_to_i32.
    if (!integers_fit(a, {0, 2147483647.0L}, b, operand_range(80, true))) return std::nullopt;
    // Only a warning; the conversion still goes ahead.
    if (b > 10)
        print_colored(ColorRole::System, "\nWARNING: It is highly recommended not to handle\n"
                     "OUTPUT Conversion Basis bigger than 10.\n\n");
    return static_cast<double>(
        change_base(truncate_to_i32(a), 10, static_cast<std::uint8_t>(whole(b))));
}

}  // namespace

// Expects one of the operation numbers listed in the switch; any other returns no value and prints
// nothing.
OperationResult run_sequence(const OperationRequest& r) {
    const double a = r.a, b = r.b;
    switch (r.number) {
        case op::gcd:
        case op::lcm: return divisor(r.number, a, b);
        case op::approximation: return a == 0 ? std::floor(b) : std::ceil(b);
        case op::geometric_sum:
            if (a == 1) return refuse(invalid_value);
            return geometric_sum(a, truncate_to_i64(b));
        case op::harmonic_sum:
        case op::generalized_harmonic_sum:
            if (a <= 1) return refuse(invalid_value);
            // The harmonic sum is the generalized one with exponent 1; b is not read for it.
            return unless_interrupted(
                generalized_harmonic_sum(whole(a), r.number == op::harmonic_sum ? 1 : whole(b)));
        case op::fibonacci_sum:
        case op::factorial_sum:
            if (a < 1) return refuse(invalid_value);
            return unless_interrupted(r.number == op::fibonacci_sum ? fibonacci_sum(a) : factorial_sum(a));
        case op::first_n_sum:
            print_colored(ColorRole::User, "\nFirst %llu Natural Numbers SUM RESULT is: %llu.\n\n",
                          static_cast<unsigned long long>(whole(a)),
                          static_cast<unsigned long long>(natural_sum(a)));
            return std::nullopt;
        case op::square_root:
            // With the checks off a negative a reaches std::sqrt and gives NaN.
            if (domains_checks() && a < 0)
                return refuse("Invalid Quad Root Function Argument.\n(DOMAIN: [0,+inf] )");
            return std::sqrt(a);
        // Needs no domain test, since negative numbers have real cube roots: -8 gives -2.
        case op::cube_root: return std::cbrt(a);
        case op::factorial:
        case op::fibonacci: return succession(r.number == op::factorial, a, b);
        case op::permutations: return permutations(a, b);
        case op::combinations: return combinations(a, b);
        case op::pascal_triangle: return pascal_triangle(a);
        case op::roman_numbers: return roman(a);
        case op::first_n_primes: return primes_between(a, b);
        case op::nth_prime:
            if (a < 1) return refuse(not_positive_integer);
            return unless_interrupted(nth_prime(a));
        case op::primorial: return unless_interrupted(primorial(a));
        case op::first_n_prime_sum: return unless_interrupted(prime_sum(a));
        case op::fibonaccial: return unless_interrupted(fibonaccial(a));
        case op::base_conversion: return base_conversion(a, b);
        default: return std::nullopt;
    }
}
