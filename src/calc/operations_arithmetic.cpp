// calc/operations_arithmetic.cpp — operations 0–18: exit, the four operations and the rest,
// binary sum, subtraction and complement, powers, roots, logarithms, bit counts, version.
#include <cmath>
#include <limits>

#include "numlib/integer_math.h"
#include "numlib/number_texts.h"
#include "calc/operation_support.h"
#include "numlib/truncation.h"
#include "shell/output.h"
#include "shell/shell_state.h"

namespace {

constexpr double program_version = 5.00;
// A quiet NaN passes through arithmetic without trapping, so it can stand for a result that has no
// value.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// With the checks off, a zero divisor prints its own outcome and returns no value, so no second
// result follows: 5/0 prints +inf, -5/0 prints -inf and 0/0 the indeterminate form.
OperationResult division(double a, double b) {
    if (b != 0) return a / b;
    if (domains_checks()) return refuse("Operazione a/0 (Divisione per ZERO) non consentita");
    if (a == 0)
        print_colored(ColorRole::System, "\nRISULTATO: Forma indeterminata 0/0.\n");
    else
        print_colored(ColorRole::System, "\nRISULTATO: %cinf.\n", a > 0 ? '+' : '-');
    return std::nullopt;
}

// The remainder of the truncated operands as 32-bit ints, with the sign of the dividend.
// INT_MIN % -1 is 0; a divisor 0 without the checks gives NaN, as a/0 has no value.
OperationResult rest(double a, double b) {
    // The ranges are tested before the conversion, so p and q hold the true truncated operands:
    // 7.9 and -3.2 become 7 and -3, with remainder 1.
    if (!integers_fit(a, int32_range, b, int32_range)) return std::nullopt;
    const std::int32_t p = truncate_to_i32(a), q = truncate_to_i32(b);
    if (q == 0) {
        if (domains_checks()) return refuse("Si sta cercando di ottenere il Resto da una divisione per 0");
        return not_a_number;
    }
    // The quotient of INT_MIN and -1 does not fit in 32 bits, which makes % undefined in C++.
    // Every dividend leaves 0 with this divisor, so the division can be skipped.
    if (q == -1) return 0.0;
    return static_cast<double>(p % q);
}

// With the checks off, 0^0 goes to std::pow, which returns 1.
OperationResult exponentiation(double a, double b) {
    if (domains_checks() && a == 0 && b == 0) {
        print_colored(ColorRole::System, "\nRESULT: Indeterminate Form 0^0.\n");
        return std::nullopt;
    }
    return std::pow(a, b);
}

// The first test rules out fractions. fmod keeps the sign of x, so -3 gives -1, and comparing with
// 0 rather than 1 accepts negative odd numbers too.
bool is_odd_integer(double x) { return std::trunc(x) == x && std::fmod(x, 2.0) != 0; }

// b^(1/a). An odd whole a takes the real root of a negative b (pow alone gives NaN there).
OperationResult n_root(double a, double b) {
    // The parity is that of the truncated a, so a = 2.5 counts as even and a negative b is
    // refused.
    if (domains_checks() && b < 0 && std::fmod(std::trunc(a), 2.0) == 0)
        return refuse("Invalid N Root Function Argument.\n(DOMAIN: [0,+inf] )");
    // The root is taken of the positive value and negated afterwards: a = 3 and b = -8 give
    // -(8^(1/3)) = -2.
    if (b < 0 && is_odd_integer(a)) return -nth_root(a, -b);
    return nth_root(a, b);
}

OperationResult logarithm(double a, double b) {
    // With the checks off the library result stands: minus infinity for 0 and NaN for a negative
    // b.
    if (domains_checks() && b <= 0)
        return refuse_value("\nlog function isn't defined in: ", b, "(DOMAIN: ]0,+inf[ )");
    // Any non-zero a selects the base 10 logarithm.
    return a == 0 ? std::log(b) : std::log10(b);
}

OperationResult logarithm_2(double a) {
    if (domains_checks() && a <= 0)
        return refuse_value("\nlog2 function isn't defined in: ", a, "(DOMAIN: ]0,+inf[ )");
    return std::log2(a);
}

OperationResult logarithm_n(double a, double b) {
    if (domains_checks() && a <= 0)
        return refuse_value("\nlogBN functions isn't defined in: ", a, "(DOMAIN: ]0,+inf[ )");
    return log_base(a, b);
}

// Converting a signed value to unsigned wraps modulo 2^32 and so keeps its two's complement bits:
// -1 becomes 4294967295, with all 32 bits set.
std::uint32_t pattern(double a) { return static_cast<std::uint32_t>(truncate_to_i32(a)); }

}  // namespace

OperationResult run_arithmetic(const OperationRequest& r) {
    const double a = r.a, b = r.b;
    switch (r.number) {
        // This case relies on exit_program not returning, since control would otherwise run on
        // into the sum.
        case op::exit: exit_program(truncate_to_i32(a));
        case op::sum: return a + b;
        case op::subtraction: return a - b;
        case op::multiplication: return a * b;
        case op::division: return division(a, b);
        case op::rest: return rest(a, b);
        // The binary operations print their own output, so they return no value for the result
        // line.
        case op::binary_sum: binary_add_print(truncate_to_i32(a), truncate_to_i32(b), false); return std::nullopt;
        case op::binary_subtraction: binary_add_print(truncate_to_i32(a), truncate_to_i32(b), true); return std::nullopt;
        case op::complement: complement_print(truncate_to_i32(a)); return std::nullopt;
        case op::exponentiation: return exponentiation(a, b);
        case op::exponential: return std::exp(a);
        case op::exponential_2: return std::exp2(a);
        case op::n_root: return n_root(a, b);
        case op::logarithm: return logarithm(a, b);
        case op::logarithm_2: return logarithm_2(a);
        case op::logarithm_n: return logarithm_n(a, b);
        case op::bit_counter: return static_cast<double>(bit_count(pattern(a)));
        case op::unsigned_bit_counter: return static_cast<double>(unsigned_bit_count(pattern(a)));
        case op::program_version: return program_version;
        default: return std::nullopt;
    }
}
