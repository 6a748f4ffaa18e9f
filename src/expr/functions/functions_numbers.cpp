// expr/functions/functions_numbers.cpp — front ends to the number library and the weekday routine, all
// in the errno bracket. Each checks what its routine needs: an argument that cannot be
// truncated to the routine's integer width, or that the routine cannot take (a zero for GCD
// and lcm, a base below 2, a prime index below 1, ratio 1 of a geometric sum, a month outside
// 1 … 12), ends with 23 and stores nothing. The scans that Ctrl+C cuts short end with 20.
#include <cerrno>
#include <cstdint>
#include <optional>

#include "numlib/calendar.h"
#include "numlib/integer_math.h"
#include "numlib/memoizer.h"
#include "numlib/number_texts.h"
#include "numlib/primes.h"
#include "expr/integer_conversions.h"
#include "expr/functions/internal_function_impls.h"

namespace {

using engine_int::routine_can_truncate;
using Sequence = double (*)(double);

constexpr EngineError refused = EngineError::MathDomainError;

// A routine over one argument that it truncates itself.
EngineError sequence(const CallFrame& f, Sequence routine) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    if (!routine_can_truncate(x)) return refused;
    return store_checked(f.result, [&] { return routine(x); });
}

// A scan that stops early while Ctrl+C is pending, in the errno bracket: cut short, it ends
// with 20 and stores nothing.
template <class Scan>
EngineError store_scan(const CallFrame& f, Scan scan) {
    errno = 0;
    const double value = scan();
    const bool math_error = errno != 0;
    if (take_pending_interrupt()) return EngineError::Interrupted;
    *f.result = value;
    return math_error ? refused : EngineError::Ok;
}

EngineError long_sequence(const CallFrame& f, Sequence routine) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    if (!routine_can_truncate(x)) return refused;
    return store_scan(f, [&] { return routine(x); });
}

// Two arguments, each truncated to unsigned 64 bits.
EngineError two_unsigned(const CallFrame& f, std::uint64_t& a, std::uint64_t& b) {
    double x = 0.0, y = 0.0;
    if (auto code = f.take(x, y); failed(code)) return code;
    const auto ua = engine_int::checked_u64(x), ub = engine_int::checked_u64(y);
    if (!ua || !ub) return refused;
    a = *ua;
    b = *ub;
    return EngineError::Ok;
}

}  // namespace

// cbase(x, b, c): the digits of x in base c read in radix b; x is taken as 64 bits and then
// as a signed 32-bit integer, b and c as the low bytes of 16-bit values.
EngineError fn_cbase(const CallFrame& f) {
    double x = 0.0, b = 0.0, c = 0.0;
    if (auto code = f.take(x, b, c); failed(code)) return code;
    const auto n = engine_int::checked_i64(x);
    const auto radix = engine_int::checked_low8(b), base = engine_int::checked_low8(c);
    if (!n || !radix || !base || *base < 2) return refused;
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*n)));
    return store_checked(f.result, [&] { return static_cast<double>(change_base(low, *radix, *base)); });
}

EngineError fn_npnum(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    if (!routine_can_truncate(x) || !(x >= 1.0)) return refused;
    return store_scan(f, [&] { return nth_prime(x); });
}
EngineError fn_primr(const CallFrame& f) { return long_sequence(f, primorial); }
EngineError fn_fpnsum(const CallFrame& f) { return long_sequence(f, prime_sum); }
EngineError fn_fibnc(const CallFrame& f) { return long_sequence(f, fibonaccial); }

EngineError fn_lcm(const CallFrame& f) {
    std::uint64_t a = 0, b = 0;
    if (auto code = two_unsigned(f, a, b); failed(code)) return code;
    if (a == 0 || b == 0) return refused;
    const std::optional<std::uint64_t> multiple = lcm(a, b);
    if (!multiple) return refused;  // beyond 64 bits
    return store_checked(f.result, [&] { return static_cast<double>(*multiple); });
}

EngineError fn_GCD(const CallFrame& f) {
    std::uint64_t a = 0, b = 0;
    if (auto code = two_unsigned(f, a, b); failed(code)) return code;
    if (a == 0 || b == 0) return refused;
    return store_checked(f.result, [&] { return static_cast<double>(gcd(a, b)); });
}

EngineError fn_fact(const CallFrame& f) { return sequence(f, factorial); }
EngineError fn_fibo(const CallFrame& f) { return sequence(f, fibonacci); }

template <class Routine>
EngineError factorial_ratio(const CallFrame& f, Routine routine) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    if (!routine_can_truncate(a) || !routine_can_truncate(b) || !routine_can_truncate(a - b)) return refused;
    return store_checked(f.result, [&] { return routine(a, b); });
}
EngineError fn_perm(const CallFrame& f) { return factorial_ratio(f, permutations); }
EngineError fn_comb(const CallFrame& f) { return factorial_ratio(f, combinations); }

// gsum(a, n) = 1 + a + … + aⁿ; its closed form has no value at a = 1.
EngineError fn_gsum(const CallFrame& f) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    const auto n = engine_int::checked_i64(b);
    if (!n || a == 1.0) return refused;
    return store_checked(f.result, [&] { return geometric_sum(a, *n); });
}

EngineError fn_asum(const CallFrame& f) {
    double x = 0.0;
    if (auto code = f.arg(0, x); failed(code)) return code;
    const auto n = engine_int::checked_u64(x);
    if (!n) return refused;
    return store_scan(f, [&] { return harmonic_sum(*n); });
}

EngineError fn_gasum(const CallFrame& f) {
    std::uint64_t n = 0, p = 0;
    if (auto code = two_unsigned(f, n, p); failed(code)) return code;
    return store_scan(f, [&] { return generalized_harmonic_sum(n, p); });
}

EngineError fn_fsum(const CallFrame& f) { return long_sequence(f, fibonacci_sum); }
EngineError fn_fasum(const CallFrame& f) { return sequence(f, factorial_sum); }
EngineError fn_fnnsum(const CallFrame& f) {
    return sequence(f, [](double x) { return static_cast<double>(natural_sum(x)); });
}

// day(d, m, y): d and m the low bytes of 16-bit values, y unsigned 64 bits; 0 is Sunday.
EngineError fn_day(const CallFrame& f) {
    double d = 0.0, m = 0.0, y = 0.0;
    if (auto code = f.take(d, m, y); failed(code)) return code;
    const auto day = engine_int::checked_low8(d);
    const auto month16 = engine_int::checked_16_bits(m);
    const auto year = engine_int::checked_u64(y);
    if (!day || !month16 || !year || *month16 < 1 || *month16 > 12) return refused;
    return store_checked(f.result, [&] {
        return static_cast<double>(day_of_week(*day, static_cast<std::uint8_t>(*month16), *year));
    });
}
