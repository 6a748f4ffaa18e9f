// expr/integer_conversions.h — doubles truncated toward zero into the integer widths the
// internal functions take. A value whose truncation does not fit the width (NaN and the
// infinities included) gives no value, and the function ends with 23: nothing is ever
// converted out of range. Saturating forms live in calc/truncation.h.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine_int {

inline constexpr double two31 = 2147483648.0;
inline constexpr double two63 = 9223372036854775808.0;
inline constexpr double two64 = 18446744073709551616.0;

inline std::optional<std::int64_t> checked_i64(double x) {
    if (!(x >= -two63 && x < two63)) return std::nullopt;
    return static_cast<std::int64_t>(x);
}

inline std::optional<std::int32_t> checked_i32(double x) {
    if (!(x > -two31 - 1.0 && x < two31)) return std::nullopt;
    return static_cast<std::int32_t>(x);
}

// 0 … 2^64 − 1; from 2^63 on the conversion goes through the signed range.
inline std::optional<std::uint64_t> checked_u64(double x) {
    if (!(x > -1.0 && x < two64)) return std::nullopt;
    if (x < two63) return static_cast<std::uint64_t>(static_cast<std::int64_t>(x));
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(x - two63)) + (std::uint64_t{1} << 63);
}

// A 16-bit field, signed or unsigned (−32768 … 65535), as its bit pattern.
inline std::optional<std::uint16_t> checked_16_bits(double x) {
    if (!(x > -32769.0 && x < 65536.0)) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(x) & 0xFFFF);
}

// The low 8 bits of a 16-bit truncation (the byte-sized flags and fields).
inline std::optional<std::uint8_t> checked_low8(double x) {
    const auto bits = checked_16_bits(x);
    if (!bits) return std::nullopt;
    return static_cast<std::uint8_t>(*bits & 0xFF);
}

// Arguments that a number-library routine truncates to unsigned 64 bits itself, giving
// negative values a meaning of their own (fact(-1) is 0): only NaN and values from 2^64 up
// cannot be truncated.
inline bool routine_can_truncate(double x) { return x < two64; }

}  // namespace engine_int
