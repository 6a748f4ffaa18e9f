// numlib/truncation.h — doubles truncated toward zero into integers, saturating at the ends of
// the range (NaN gives 0), so no conversion is ever out of range.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

inline std::uint64_t truncate_to_u64(double x) {
    if (!(x >= 1.0)) return 0;                       // also NaN and negatives
    if (x >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(x);
}

inline std::int64_t truncate_to_i64(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

inline std::int32_t truncate_to_i32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// The number of whole steps 0, 1, 2, … that are below x: ⌈x⌉ for x > 0, else 0.
inline std::uint64_t steps_below(double x) {
    if (!(x > 0.0)) return 0;
    return truncate_to_u64(std::ceil(x));
}
