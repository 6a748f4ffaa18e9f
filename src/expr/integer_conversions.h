// expr/integer_conversions.h — doubles truncated toward zero into the integer widths the
// internal functions take, without undefined behaviour: NaN gives 0, a value beyond a width
// gives the nearest end of it, and the 16- and 8-bit fields take the low bits of the 32-bit
// conversion (as a two's-complement machine does).
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine_int {

inline std::int64_t to_i64(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (x < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

inline std::int32_t to_i32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// From 2^63 upward the value is converted less 2^63 and the top bit added back; below it the
// signed conversion is taken as unsigned (so -1 gives the all-ones value).
inline std::uint64_t to_u64(double x) {
    constexpr double two63 = 9223372036854775808.0;
    if (x >= two63) return static_cast<std::uint64_t>(to_i64(x - two63)) + (std::uint64_t{1} << 63);
    return static_cast<std::uint64_t>(to_i64(x));
}

inline std::uint16_t to_u16_bits(double x) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(to_i32(x)) & 0xFFFFu);
}

inline std::uint8_t to_low8(double x) { return static_cast<std::uint8_t>(to_u16_bits(x) & 0xFFu); }

}  // namespace engine_int
