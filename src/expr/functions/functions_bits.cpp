// expr/functions/functions_bits.cpp — bit counts, the printed 32-bit binary sums and complements. The
// binary routines print their working and hand back a text of 32 binary digits, which is read
// as a decimal number: bsum(5, 3) is 101.
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "numlib/integer_math.h"
#include "numlib/number_texts.h"
#include "expr/integer_conversions.h"
#include "expr/functions/internal_function_impls.h"
#include "platform/numbers.h"

namespace {

// The routine in the errno bracket; no text (memory ran out) stores nothing.
template <class Routine>
EngineError store_text_as_decimal(const CallFrame& f, Routine routine) {
    errno = 0;
    const std::optional<std::string> text = routine();
    const bool math_error = errno != 0;
    if (!text) return math_error ? EngineError::MathDomainError : EngineError::Ok;
    double value = 0.0;
    std::size_t consumed = 0;
    platform::parse_double_prefix(*text, value, consumed);
    *f.result = value;
    return math_error ? EngineError::MathDomainError : EngineError::Ok;
}

EngineError binary_sum(const CallFrame& f, bool subtract) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    const auto p = engine_int::checked_i32(a), q = engine_int::checked_i32(b);
    if (!p || !q) return EngineError::MathDomainError;
    return store_text_as_decimal(f, [&] { return binary_add_print(*p, *q, subtract); });
}

}  // namespace

// b = 0 counts the 32-bit value of a by bit fields; otherwise the low 32 bits of its 64-bit
// value by clearing the lowest set bit. Both count the same pattern the same way.
EngineError fn_bcnt(const CallFrame& f) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    if (b == 0.0) {
        const auto v = engine_int::checked_i32(a);
        if (!v) return EngineError::MathDomainError;
        return f.store(bit_count(static_cast<std::uint32_t>(*v)));
    }
    const auto v = engine_int::checked_i64(a);
    if (!v) return EngineError::MathDomainError;
    return f.store(unsigned_bit_count(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*v))));
}

EngineError fn_bsum(const CallFrame& f) { return binary_sum(f, false); }
EngineError fn_bsub(const CallFrame& f) { return binary_sum(f, true); }

// b = 0: the bitwise complement of a as a 64-bit integer; otherwise the printed complements
// of a as a 32-bit integer, valued as the one's complement's binary text.
EngineError fn_comp(const CallFrame& f) {
    double a = 0.0, b = 0.0;
    if (auto code = f.take(a, b); failed(code)) return code;
    if (b == 0.0) {
        const auto v = engine_int::checked_i64(a);
        if (!v) return EngineError::MathDomainError;
        return store_checked(f.result, [&] { return static_cast<double>(~*v); });
    }
    const auto v = engine_int::checked_i32(a);
    if (!v) return EngineError::MathDomainError;
    return store_text_as_decimal(f, [&] { return complement_print(*v); });
}
